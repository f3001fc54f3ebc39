// The game as a person plays it: the window's events become pointer presses on the reference
// canvas and typing into input fields, each frame is drawn and shown, and sound plays through
// SDL2_mixer, its device opened off the main thread once the first frame is shown (sounds asked
// for before are kept and played then). It takes part in the world's frame as a system; the game's
// components never see it.
#pragma once

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "app/desktop/DesktopWindow.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/World.hpp"
#include "platform/gfx/desktop/GlesRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/TextEntry.hpp"

namespace varnok {

class AudioBackend;
class MixerAudioBackend;

struct Screenshot {
  std::filesystem::path file;
  double after = 0;  // seconds since the start
};

class DesktopFrontEnd : public WorldSystem {
 public:
  // `scripted`: a script drives the pointer and the clock (seconds of simulated time), and the
  // window's own pointer is ignored. Throws WindowError when no window can be made.
  DesktopFrontEnd(const std::filesystem::path& assetsDir, const WindowSettings& window,
                  std::optional<Screenshot> screenshot, bool scripted);
  ~DesktopFrontEnd() override;

  // Takes the window's events; pointer events go to the world's input. False once the player
  // closes the window.
  bool pumpEvents(World& world);
  void onInput(World& world) override;
  void onDraw(World& world) override;
  // Draws the world as it stands and writes it as a screenshot with its interface tree
  // (ScreenshotWriter); false with the reason in `why` when a file cannot be written.
  bool screenshotNow(World& world, const std::filesystem::path& file, std::string& why);

  // True once the window was closed, or (without a script) the screenshot was written.
  bool finished() const { return finished_; }
  // Non-zero when the screenshot could not be written.
  int status() const { return status_; }
  bool hasVsync() const { return window_.hasVsync(); }
  bool screenshotPending() const { return screenshot_.has_value(); }
  uint64_t framesDrawn() const { return framesDrawn_; }
  // The scene shown in the first frame drawn of it, and when (seconds since the start).
  double firstDrawnAt(int scene) const;
  // False when the last frame kept the picture before it up while a new one's are made.
  bool wholeFrameShown() const { return renderer_.wholeFrameShown(); }

 private:
  double clockSeconds(const World& world) const;
  void pointer(World& world, int kind, float windowX, float windowY);
  void key(int keycode);
  UiState uiState(double now);
  void startOpeningSound();
  void installSoundOnceOpen();

  DesktopWindow window_;
  GlesRenderer renderer_;
  UiMotion motion_;
  std::optional<Screenshot> screenshot_;
  bool scripted_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  TextEntry entry_;
  Handle<Button> pressed_;
  bool pressedOver_ = false;
  long fingerId_ = -1;  // the finger that is the primary pointer, -1 for none
  bool finished_ = false;
  int status_ = 0;
  uint64_t framesDrawn_ = 0;
  double firstDrawn_[World::kSceneCount];
  struct OpenedSound {
    std::unique_ptr<MixerAudioBackend> mixer;
    std::string why;  // when it did not open
  };
  bool soundStarted_ = false;
  std::future<OpenedSound> soundOpening_;
};

}  // namespace varnok
