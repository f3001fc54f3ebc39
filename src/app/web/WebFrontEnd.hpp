// The game in a browser page: WebGL 2 on the page's canvas through the same GLES 3 renderer as
// the desktop, touches and the mouse as the game's pointer on the reference canvas, sound through
// SDL2_mixer on Web Audio (resumed by the first touch, click or key, as browsers require), and the
// canvas's drawing size following the size the page gives it. It takes part in the world's frame
// as a system, as the desktop front end does; the page's main loop (WebMain) drives the frames.
//
// Typing belongs to the page (a phone needs an HTML input to open its keyboard): the game calls
// Module.varnokTextFocus(focused, text, limit) when a field takes or loses the keyboard, and the
// page hands typing back through the exported varnok_text_typed(utf8) and varnok_text_key(code)
// (8 Backspace, 13 Enter: done).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Handle.hpp"
#include "platform/engine/World.hpp"
#include "platform/gfx/desktop/GlesRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/TextEntry.hpp"

struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;

namespace varnok {

class MixerAudioBackend;

// The page's canvas ("#canvas") with a WebGL 2 context made current; throws std::runtime_error
// when the browser gives none.
class WebCanvas {
 public:
  WebCanvas();
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  // Sets the drawing buffer to the canvas's shown size times the device pixel ratio (at most 2,
  // or the graphics quality's limit) when that changed; false while the canvas is not shown.
  bool followShownSize();
  void limitPixelRatio(double largest) { largestRatio_ = largest; }
  // The drawing buffer in pixels, and the shown size in CSS pixels (the unit of pointer positions).
  int width() const { return width_; }
  int height() const { return height_; }
  double shownWidth() const { return shownWidth_; }
  double shownHeight() const { return shownHeight_; }

 private:
  int context_ = 0;
  double largestRatio_ = 2.0;  // sharper than that costs fill rate and shows nothing more
  int width_ = 0, height_ = 0;
  double shownWidth_ = 0, shownHeight_ = 0;
};

class WebFrontEnd : public WorldSystem {
 public:
  WebFrontEnd(const std::filesystem::path& assetsDir, const std::string& graphicsQuality);
  ~WebFrontEnd() override;

  void onInput(World& world) override;
  void onDraw(World& world) override;

  // From the page (see above).
  void typeText(const std::string& utf8);
  void textKey(int code);

  uint64_t framesDrawn() const { return framesDrawn_; }

 private:
  enum class Pointer { Down, Move, Up };
  struct PendingPointer {
    Pointer kind;
    double x, y;  // CSS pixels from the canvas's top left
  };
  static int onMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static int onTouch(int type, const EmscriptenTouchEvent* event, void* self);
  void queuePointer(Pointer kind, double x, double y);
  void pointer(World& world, const PendingPointer& p);
  void tellFocus();

  WebCanvas canvas_;
  GlesRenderer renderer_;
  UiMotion motion_;
  MixerAudioBackend* mixer_ = nullptr;  // owned by AudioBackend once installed
  TextEntry entry_;
  const InputField* toldFocus_ = nullptr;
  Handle<Button> pressed_;
  bool pressedOver_ = false;
  bool mouseDown_ = false;
  long touchId_ = -1;  // the finger that is the primary pointer, -1 for none
  std::vector<PendingPointer> pending_;
  uint64_t framesDrawn_ = 0;
};

}  // namespace varnok
