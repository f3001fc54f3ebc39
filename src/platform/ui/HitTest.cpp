// Hit testing over the interface objects in drawing order (open modal panels last).
// Labels let presses through; images (unless told not to), panels and buttons take them.
#include "platform/ui/HitTest.hpp"

#include <vector>

#include "platform/ui/DrawOrder.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

namespace {

// One pass over the active objects, taken afresh by each query. It holds raw pointers, so it must
// not outlive the call that built it.
struct Layer {
  std::vector<GameObject*> drawn;  // active interface objects, bottom first
  long modalAt = -1;               // index of the topmost open modal panel
};

Layer layer(World& world) {
  Layer l;
  l.drawn = interfaceDrawOrder(world);
  for (size_t i = 0; i < l.drawn.size(); ++i) {
    auto* panel = l.drawn[i]->getComponent<Panel>();
    if (panel && panel->modal && panel->isActiveAndEnabled()) l.modalAt = static_cast<long>(i);
  }
  return l;
}

bool takesPresses(GameObject& o) {
  auto* panel = o.getComponent<Panel>();
  if (o.getComponent<Button>() || (panel && panel->isActiveAndEnabled())) return true;
  auto* image = o.getComponent<Image>();
  return image && image->raycastTarget && image->isActiveAndEnabled();
}

// The walk starts at the object itself, so a press on an image inside a button reaches that
// button; the nearest one wins.
Button* owningButton(GameObject& o) {
  for (Transform* t = &o.transform(); t; t = t->parent())
    if (auto* b = t->gameObject().getComponent<Button>()) return b;
  return nullptr;
}

}  // namespace

Button* buttonAt(World& world, Vec2 point) {
  Layer l = layer(world);
  long lowest = l.modalAt < 0 ? 0 : l.modalAt;
  for (long i = static_cast<long>(l.drawn.size()) - 1; i >= lowest; --i) {
    GameObject& o = *l.drawn[static_cast<size_t>(i)];
    if (!takesPresses(o) || !o.getComponent<RectTransform>()->canvasRect().contains(point))
      continue;
    return owningButton(o);
  }
  return nullptr;
}

bool blockedByModal(World& world, const Button& button) {
  Layer l = layer(world);
  if (l.modalAt < 0) return false;
  for (size_t i = static_cast<size_t>(l.modalAt); i < l.drawn.size(); ++i)
    if (l.drawn[i] == &button.gameObject()) return false;
  return true;
}

void PointerRouter::onInput(World& world) {
  Input& in = world.input();
  if (in.pointerDown()) pressed_ = buttonAt(world, in.pointerPosition());
  if (in.pointerUp()) {
    Button* released = buttonAt(world, in.pointerPosition());
    // The handle is read, then cleared before press(), whose handlers may change the scene.
    Button* pressed = pressed_.get();
    pressed_ = nullptr;
    if (released && released == pressed) released->press();
  }
}

}  // namespace varnok
