// Without its parent the object is placed in the scene on its own. Arcade games keep the first
// one; free play replaces it two seconds after each threshold.
#include "play/reloadEngineOneInside.hpp"

#include "flow/utilityEngine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "play/ReloadPlacement.hpp"
#include "play/scoreBoardEngine.hpp"

namespace varnok {

void reloadEngineOneInside::Start() {
  realoadScore = step - 1;
  reloadObject();
}

void reloadEngineOneInside::Update() {
  if (reload::passedThreshold(realoadScore, step, scoreBoardEngine::score)) reloadObject();
}

void reloadEngineOneInside::reloadObject() { startSequence(reloadAddObject()); }

Task reloadEngineOneInside::reloadAddObject() {
  co_await wait(reload::kFirstWait);
  removeAll();
  co_await wait(reload::kPlacementGap);
  addObject(position);
  if (!utilityEngine::enjoyMode) reload::retire(*this);
}

void reloadEngineOneInside::addObject(Vec3 pos) {
  GameObject* placed = reload::placeCopy(world(), objectTemplate, prefix, objCount, objects);
  if (!placed) return;
  // Parented where it was made, then moved in world terms: it sits at the point and from then
  // on travels with its parent.
  if (GameObject* parent = inside.get()) placed->transform().setParent(&parent->transform(), true);
  placed->transform().setPosition(pos);
}

void reloadEngineOneInside::removeAll() { reload::destroyAll(world(), objects); }

void reloadEngineOneInside::describe(TypeBuilder<reloadEngineOneInside>& t) {
  t.field("objectTemplate", &reloadEngineOneInside::objectTemplate)
      .field("position", &reloadEngineOneInside::position)
      .field("inside", &reloadEngineOneInside::inside)
      .field("prefix", &reloadEngineOneInside::prefix)
      .field("step", &reloadEngineOneInside::step)
      .field("realoadScore", &reloadEngineOneInside::realoadScore)
      .field("objects", &reloadEngineOneInside::objects)
      .field("objCount", &reloadEngineOneInside::objCount)
      .method("reloadObject", &reloadEngineOneInside::reloadObject)
      .method("removeAll", &reloadEngineOneInside::removeAll);
}

}  // namespace varnok
