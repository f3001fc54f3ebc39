// Events in, frames out. The left mouse button and the first finger on the canvas are the
// primary pointer; positions are mapped through the letterbox onto the 1080 x 1920 canvas, in the
// frame after they arrived (many moves between two frames: the first stands for them, the
// release carries the last), as on the desktop.
#include "app/web/WebFrontEnd.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/desktop/MixerAudioBackend.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/gfx/CanvasFit.hpp"
#include "platform/ui/HitTest.hpp"

namespace {
constexpr const char* kCanvas = "#canvas";
constexpr double kClipSecondsPerFrame = 0.004;
}  // namespace

// clang-format off
EM_JS(void, varnok_canvas_origin, (double* left, double* top), {
  var canvas = document.querySelector("#canvas");
  var r = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0};
  HEAPF64[left >> 3] = r.left;
  HEAPF64[top >> 3] = r.top;
});
EM_JS(void, varnok_tell_text_focus, (int focused, const char* text, int limit), {
  if (typeof Module.varnokTextFocus === "function") Module.varnokTextFocus(!!focused, UTF8ToString(text), limit);
});
// clang-format on

namespace varnok {

// --- the canvas

WebCanvas::WebCanvas() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;  // WebGL 2 is OpenGL ES 3.0
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;  // as the desktop window: no multisampling asked for
  attributes.premultipliedAlpha = EM_FALSE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0)
    throw std::runtime_error("the browser gives no WebGL 2 context (error " +
                             std::to_string(context) + ")");
  context_ = static_cast<int>(context);
  if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS)
    throw std::runtime_error("the WebGL 2 context cannot be made current");
  followShownSize();
}

WebCanvas::~WebCanvas() {
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::followShownSize() {
  double w = 0, h = 0;
  if (emscripten_get_element_css_size(kCanvas, &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w < 1 ||
      h < 1)
    return false;
  shownWidth_ = w;
  shownHeight_ = h;
  double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, std::max(1.0, largestRatio_));
  int pw = static_cast<int>(std::lround(w * ratio)), ph = static_cast<int>(std::lround(h * ratio));
  if (pw != width_ || ph != height_) {
    emscripten_set_canvas_element_size(kCanvas, pw, ph);
    width_ = pw;
    height_ = ph;
  }
  return true;
}

// --- the front end

namespace {

void installSound(MixerAudioBackend*& mixer) {
  std::string why;
  if (auto backend = MixerAudioBackend::open(why)) {
    mixer = backend.get();
    AudioBackend::install(std::move(backend));
  } else {
    debugLog("sound is off: " + why);
  }
}

}  // namespace

WebFrontEnd::WebFrontEnd(const std::filesystem::path& assetsDir, const std::string& graphicsQuality)
    : renderer_(assetsDir / "art", graphicsQuality) {
  canvas_.limitPixelRatio(renderer_.quality().largestPixelRatio);
  canvas_.followShownSize();
  // Before the first frame: a browser compiles WebGL pipelines on first use, and the first game's
  // frames would wait for it.
  renderer_.warmUp();
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, &WebFrontEnd::onMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                    &WebFrontEnd::onMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                  &WebFrontEnd::onMouse);
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, &WebFrontEnd::onTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, &WebFrontEnd::onTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, &WebFrontEnd::onTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, &WebFrontEnd::onTouch);
  // The Web Audio context starts suspended; emscripten resumes it on the first touch, click or key.
  installSound(mixer_);
}

WebFrontEnd::~WebFrontEnd() {
  emscripten_html5_remove_all_event_listeners();
  AudioBackend::install(nullptr);
}

int WebFrontEnd::onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
  auto& fe = *static_cast<WebFrontEnd*>(self);
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  double left = 0, top = 0;
  varnok_canvas_origin(&left, &top);
  double x = static_cast<double>(e->clientX) - left, y = static_cast<double>(e->clientY) - top;
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      fe.mouseDown_ = true;
      fe.queuePointer(Pointer::Down, x, y);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      if (!fe.mouseDown_) return EM_FALSE;
      fe.queuePointer(Pointer::Move, x, y);
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (!fe.mouseDown_) return EM_FALSE;
      fe.mouseDown_ = false;
      fe.queuePointer(Pointer::Up, x, y);
      return EM_TRUE;
    default: return EM_FALSE;
  }
}

// Handled touches are not turned into mouse events by the browser (the callback's true answer
// prevents that), so a finger is never seen twice.
int WebFrontEnd::onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
  auto& fe = *static_cast<WebFrontEnd*>(self);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && fe.touchId_ < 0) {
      fe.touchId_ = t.identifier;
      fe.queuePointer(Pointer::Down, static_cast<double>(t.targetX),
                      static_cast<double>(t.targetY));
      continue;
    }
    if (t.identifier != fe.touchId_) continue;
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
      fe.queuePointer(Pointer::Move, static_cast<double>(t.targetX),
                      static_cast<double>(t.targetY));
    } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
      fe.queuePointer(Pointer::Up, static_cast<double>(t.targetX), static_cast<double>(t.targetY));
      fe.touchId_ = -1;
    }
  }
  return EM_TRUE;
}

void WebFrontEnd::queuePointer(Pointer kind, double x, double y) {
  pending_.push_back({kind, x, y});
}

void WebFrontEnd::pointer(World& world, const PendingPointer& p) {
  Vec2 at = CanvasFit::inWindow(static_cast<float>(canvas_.shownWidth()),
                                static_cast<float>(canvas_.shownHeight()))
                .toCanvas(static_cast<float>(p.x), static_cast<float>(p.y));
  PointerEvent event{p.kind == Pointer::Down ? PointerEvent::Kind::Down
                                             : (p.kind == Pointer::Up ? PointerEvent::Kind::Up
                                                                      : PointerEvent::Kind::Move),
                     at};
  world.input().queue(event);
  if (p.kind == Pointer::Down) {
    pressed_ = buttonAt(world, at);
    pressedOver_ = true;
    entry_.press(world, at);
  } else if (p.kind == Pointer::Move) {
    pressedOver_ = pressed_.get() && buttonAt(world, at) == pressed_.get();
  } else {
    pressed_ = nullptr;
  }
}

void WebFrontEnd::onInput(World& world) {
  renderer_.beginFrame();
  canvas_.followShownSize();
  bool moved = false;
  for (const PendingPointer& p : pending_) {
    if (p.kind == Pointer::Move) {
      if (moved) continue;
      moved = true;
    }
    pointer(world, p);
  }
  pending_.clear();
  tellFocus();
  if (mixer_) mixer_->makeClips(kClipSecondsPerFrame);
}

void WebFrontEnd::tellFocus() {
  const InputField* focused = entry_.focused();
  if (focused == toldFocus_) return;
  toldFocus_ = focused;
  varnok_tell_text_focus(focused != nullptr, focused ? focused->text().c_str() : "",
                         focused ? focused->characterLimit : 0);
}

void WebFrontEnd::typeText(const std::string& utf8) { entry_.type(utf8); }

void WebFrontEnd::textKey(int code) {
  if (!entry_.focused()) return;
  if (code == 8) entry_.backspace();
  if (code == 13) entry_.finish();
  tellFocus();
}

void WebFrontEnd::onDraw(World& world) {
  if (!canvas_.followShownSize()) return;
  double now = emscripten_get_now() / 1000;
  UiState ui;
  ui.pressed = pressedOver_ ? pressed_.get() : nullptr;
  ui.focused = entry_.focused();
  ui.caretOn = std::fmod(now, 1.0) < 0.55;
  ui.motion = &motion_;
  renderer_.drawFrame(world, canvas_.width(), canvas_.height(), ui);
  ++framesDrawn_;
  // A surface layer a frame while the menu shows, as on the desktop, so that the first game's
  // frame does not make and upload them all at once.
  renderer_.prepareAhead();
}

}  // namespace varnok
