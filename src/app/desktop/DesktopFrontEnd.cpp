// Events in, frames out. The left mouse button and the first finger on a touch screen are the
// primary pointer; positions are mapped through the letterbox onto the 1080 x 1920 canvas.
#include "app/desktop/DesktopFrontEnd.hpp"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <utility>

#include "app/desktop/ScreenshotWriter.hpp"
#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/PendingAudioBackend.hpp"
#include "platform/audio/desktop/MixerAudioBackend.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/engine/StoreSaver.hpp"
#include "platform/gfx/CanvasFit.hpp"
#include "platform/ui/HitTest.hpp"

namespace varnok {

namespace {

// Translates SDL events into pointer events on the canvas and edits of the focused field, then
// draws each frame with the button and caret state those events left behind. In real-time play the
// main loop pumps events before each world frame; in a scripted run the input step of the frame
// does it, and then only quitting and keyboard input count. Closing the window, or a screenshot
// taken without a script, sets the finished flag that ends the loop.
enum PointerKind { kDown, kMove, kUp };

}  // namespace

DesktopFrontEnd::DesktopFrontEnd(const std::filesystem::path& assetsDir,
                                 const WindowSettings& window, std::optional<Screenshot> screenshot,
                                 bool scripted)
    : window_(window),
      renderer_(assetsDir / "art", window.graphicsQuality),
      screenshot_(std::move(screenshot)),
      scripted_(scripted) {
  for (double& t : firstDrawn_) t = -1;
  SDL_StopTextInput();  // desktops start with text input on; only a focused field wants it
  AudioBackend::install(std::make_unique<PendingAudioBackend>());
}

DesktopFrontEnd::~DesktopFrontEnd() {
  if (soundOpening_.valid()) soundOpening_.wait();  // its mixer, if any, closes with it
  soundOpening_ = {};
  AudioBackend::install(nullptr);
}

// The device's probe may wait on the system's sound server or search for cards that are not
// there: it runs beside the frames, from the first one shown on. While it probes, the process's
// stderr is quieted (QuietStderr), so a line the game prints meanwhile is not seen.
void DesktopFrontEnd::startOpeningSound() {
  soundStarted_ = true;
  soundOpening_ = std::async(std::launch::async, [] {
    OpenedSound opened;
    opened.mixer = MixerAudioBackend::open(opened.why);
    return opened;
  });
}

void DesktopFrontEnd::installSoundOnceOpen() {
  if (!soundOpening_.valid() ||
      soundOpening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return;
  OpenedSound opened = soundOpening_.get();
  if (!opened.mixer) debugLog("sound is off: " + opened.why);
  std::unique_ptr<AudioBackend> replaced = AudioBackend::install(std::move(opened.mixer));
  if (auto* pending = dynamic_cast<PendingAudioBackend*>(replaced.get()))
    pending->handOver(AudioBackend::current());
}

double DesktopFrontEnd::clockSeconds(const World& world) const {
  // Simulated time ties the caret and the screenshot moment to the script's frames, not to how
  // fast the machine draws them.
  if (scripted_) return world.realTime();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

double DesktopFrontEnd::firstDrawnAt(int scene) const {
  return scene >= 0 && scene < World::kSceneCount ? firstDrawn_[scene] : -1;
}

void DesktopFrontEnd::pointer(World& world, int kind, float windowX, float windowY) {
  int w = 0, h = 0;
  window_.windowSize(w, h);
  Vec2 at = CanvasFit::inWindow(w, h).toCanvas(windowX, windowY);
  PointerEvent event{kind == kDown
                         ? PointerEvent::Kind::Down
                         : (kind == kUp ? PointerEvent::Kind::Up : PointerEvent::Kind::Move),
                     at};
  world.input().queue(event);
  if (kind == kDown) {
    pressed_ = buttonAt(world, at);
    pressedOver_ = true;
    if (entry_.press(world, at)) SDL_StartTextInput();
    else SDL_StopTextInput();
  } else if (kind == kMove) {
    pressedOver_ = pressed_.get() && buttonAt(world, at) == pressed_.get();
  } else {
    pressed_ = nullptr;
  }
}

void DesktopFrontEnd::key(int keycode) {
  if (keycode == SDLK_F11) window_.toggleFullscreen();
  // F11 is handled above this check, so it works with no field focused; the editing keys need one.
  if (!entry_.focused()) return;
  if (keycode == SDLK_BACKSPACE) entry_.backspace();
  if (keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER || keycode == SDLK_ESCAPE) {
    entry_.finish();
    SDL_StopTextInput();
  }
}

namespace {

// The window hidden, minimised or left for another: the player may not come back to it.
bool leavesThePlayer(Uint8 windowEvent) {
  return windowEvent == SDL_WINDOWEVENT_HIDDEN || windowEvent == SDL_WINDOWEVENT_MINIMIZED ||
         windowEvent == SDL_WINDOWEVENT_FOCUS_LOST || windowEvent == SDL_WINDOWEVENT_CLOSE;
}

void saveStores(World& world) {
  if (StoreSaver* saver = world.findSystem<StoreSaver>()) saver->saveAll();
}

}  // namespace

bool DesktopFrontEnd::pumpEvents(World& world) {
  SDL_Event e;
  bool movedThisPump = false;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:  // the window closing, or SIGTERM
        finished_ = true;
        saveStores(world);
        break;
      case SDL_WINDOWEVENT:
        if (leavesThePlayer(e.window.event)) saveStores(world);
        break;
      case SDL_APP_WILLENTERBACKGROUND: saveStores(world); break;
      case SDL_KEYDOWN: key(e.key.keysym.sym); break;
      case SDL_TEXTINPUT: entry_.type(e.text.text); break;
      default: break;
    }
    if (scripted_) continue;
    bool mouse = (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
                 e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID;
    if (mouse)
      pointer(world, e.type == SDL_MOUSEBUTTONDOWN ? kDown : kUp, static_cast<float>(e.button.x),
              static_cast<float>(e.button.y));
    if (e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_LMASK) &&
        e.motion.which != SDL_TOUCH_MOUSEID && !movedThisPump) {
      // Many moves arrive between two frames; the first stands for them, the release carries the
      // last.
      pointer(world, kMove, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      movedThisPump = true;
    }
    bool finger = e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION;
    if (!finger) continue;
    if (e.type == SDL_FINGERDOWN && fingerId_ < 0)
      fingerId_ = static_cast<long>(e.tfinger.fingerId);
    if (static_cast<long>(e.tfinger.fingerId) != fingerId_) continue;
    int w = 0, h = 0;
    window_.windowSize(w, h);
    float x = e.tfinger.x * static_cast<float>(w), y = e.tfinger.y * static_cast<float>(h);
    if (e.type == SDL_FINGERDOWN) pointer(world, kDown, x, y);
    if (e.type == SDL_FINGERMOTION && !movedThisPump) {
      pointer(world, kMove, x, y);
      movedThisPump = true;
    }
    if (e.type == SDL_FINGERUP) {
      pointer(world, kUp, x, y);
      fingerId_ = -1;
    }
  }
  if (entry_.focused() == nullptr && SDL_IsTextInputActive()) SDL_StopTextInput();
  return !finished_;
}

void DesktopFrontEnd::onInput(World& world) {
  // From the frame after the first shown: the probe's own work does not delay that one.
  if (framesDrawn_ > 0 && !soundStarted_) startOpeningSound();
  installSoundOnceOpen();
  renderer_.beginFrame();
  if (scripted_) pumpEvents(world);
}

UiState DesktopFrontEnd::uiState(double now) {
  UiState ui;
  ui.pressed = pressedOver_ ? pressed_.get() : nullptr;
  ui.focused = entry_.focused();
  ui.caretOn = std::fmod(now, 1.0) < 0.55;
  ui.motion = &motion_;
  return ui;
}

void DesktopFrontEnd::onDraw(World& world) {
  int w = 0, h = 0;
  window_.drawableSize(w, h);
  double now = clockSeconds(world);
  if (screenshot_ && now >= screenshot_->after) {
    std::string why;
    if (!screenshotNow(world, screenshot_->file, why)) {
      debugLog(why);
      status_ = 1;
    }
    screenshot_.reset();
    // A script goes on to its end (it may dump the state of the frame just shown).
    if (!scripted_) finished_ = true;
  } else {
    renderer_.drawFrame(world, w, h, uiState(now));
  }
  ++framesDrawn_;
  int scene = world.sceneIndex();
  if (scene >= 0 && scene < World::kSceneCount && firstDrawn_[scene] < 0 &&
      renderer_.wholeFrameShown())
    firstDrawn_[scene] = now;
  window_.swap();
  renderer_.prepareAhead();  // after the frame is shown: the time it takes delays the next one only
}

bool DesktopFrontEnd::screenshotNow(World& world, const std::filesystem::path& file,
                                    std::string& why) {
  int w = 0, h = 0;
  window_.drawableSize(w, h);
  // The shot shows the interface's motion as this frame would, from a copy: the live motion
  // steps once a drawn frame, and a capture between frames must not step it again.
  UiMotion asDrawn = motion_;
  UiState ui = uiState(clockSeconds(world));
  ui.motion = &asDrawn;
  FrameLayers layers = renderer_.capture(world, w, h, ui);
  return writeScreenshot(world, layers, file, why);
}

}  // namespace varnok
