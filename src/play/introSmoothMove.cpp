// The intro's timing runs on the scaled game clock and its movement on physics steps, so a
// paused or slowed game slows the intro the same way.
#include "play/introSmoothMove.hpp"

#include "flow/utilityEngine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Widgets.hpp"
#include "sound/soundsEngine.hpp"

namespace varnok {

namespace {

// Sideways in world space; height and depth stay as they are.
void slide(const ObjectRef& ref, float dx) {
  GameObject* o = ref.get();
  if (!o) return;
  Vec3 p = o->transform().position();
  p.x += dx;
  o->transform().setPosition(p);
}

// The part lies wholly outside the screen, on the side it slides to; false for a part that is
// missing or not an interface object.
bool offScreen(const ObjectRef& ref, float side) {
  GameObject* o = ref.get();
  const RectTransform* rect = o ? o->getComponent<RectTransform>() : nullptr;
  if (!rect) return false;
  Rect r = rect->canvasRect();
  return side < 0 ? r.x + r.width <= 0 : r.x >= kCanvasWidth;
}

}  // namespace

void introSmoothMove::Start() {
  if (!utilityEngine::needShowIntro) {
    removeCanvas();
    return;
  }
  utilityEngine::needShowIntro = false;
  startSequence(controlAnimation());
}

void introSmoothMove::FixedUpdate() {
  if (!startAnimation) return;
  slide(objLeft, -speed);
  slide(objRight, speed);
  letPressesThroughOnceApart();
}

// The overlay stays until the intro's end, but once both halves have left the screen nothing of
// it is seen, so it no longer keeps the player's taps from the menu beneath.
void introSmoothMove::letPressesThroughOnceApart() {
  GameObject* overlay = canvas.get();
  Panel* panel = overlay ? overlay->getComponent<Panel>() : nullptr;
  if (!panel || !panel->enabled() || !offScreen(objLeft, -1) || !offScreen(objRight, 1)) return;
  panel->setEnabled(false);
}

void introSmoothMove::playIntroSound() {
  if (soundsEngine* sounds = soundsEngine::instance.get())
    sounds->PlaySound(soundsEngine::Sound::introWings);
}

Task introSmoothMove::controlAnimation() {
  co_await wait(kStartDelay);
  startAnimation = true;
  playIntroSound();
  co_await wait(kMoveSeconds);
  startAnimation = false;
  removeCanvas();
}

void introSmoothMove::removeCanvas() {
  if (GameObject* overlay = canvas.get()) world().destroy(overlay);
}

void introSmoothMove::describe(TypeBuilder<introSmoothMove>& t) {
  t.field("speed", &introSmoothMove::speed)
      .field("objLeft", &introSmoothMove::objLeft)
      .field("objRight", &introSmoothMove::objRight)
      .field("canvas", &introSmoothMove::canvas)
      .field("startAnimation", &introSmoothMove::startAnimation)
      .method("playIntroSound", &introSmoothMove::playIntroSound);
}

}  // namespace varnok
