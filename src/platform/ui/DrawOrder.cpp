// One walk of the hierarchy; the subtrees of open modal panels are set aside as they are met and
// walked after the rest, the same way, so a modal panel inside another one is lifted once more.
#include "platform/ui/DrawOrder.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

namespace {

bool openModal(const GameObject& o) {
  const auto* panel = o.getComponent<Panel>();
  return panel && panel->modal && panel->enabled();
}

void walk(Transform& t, std::vector<GameObject*>& out, std::vector<Transform*>& lifted,
          bool isLiftedRoot) {
  GameObject& o = t.gameObject();
  if (!o.activeSelf() || o.isPendingDestroy()) return;
  if (!isLiftedRoot && openModal(o)) {
    lifted.push_back(&t);
    return;
  }
  if (o.getComponent<RectTransform>()) out.push_back(&o);
  for (Transform* child : t.children()) walk(*child, out, lifted, false);
}

}  // namespace

std::vector<GameObject*> interfaceDrawOrder(const World& world) {
  std::vector<GameObject*> out;
  std::vector<Transform*> lifted;
  for (Transform* root : world.rootTransforms()) walk(*root, out, lifted, false);
  // Lifted panels may lift panels of their own; those join the end of the queue.
  for (size_t i = 0; i < lifted.size(); ++i) walk(*lifted[i], out, lifted, true);
  return out;
}

}  // namespace varnok
