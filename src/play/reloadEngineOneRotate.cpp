// The turn is applied after the move, about the object's own axes. Arcade games keep the first
// one; free play replaces it two seconds after each threshold.
#include "play/reloadEngineOneRotate.hpp"

#include "flow/utilityEngine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "play/ReloadPlacement.hpp"
#include "play/scoreBoardEngine.hpp"

namespace varnok {

// Keeps one turned copy of a template at a point and swaps it as the score climbs. Start sets the
// first threshold and asks for a copy, Update asks again when the score passes the threshold, and
// both go through reloadObject, whose sequence waits, clears the old copy and places the new one.
// With step 3 the threshold starts at 2, so the third hit brings the first swap.
void reloadEngineOneRotate::Start() {
  realoadScore = step - 1;
  reloadObject();
}

void reloadEngineOneRotate::Update() {
  if (reload::passedThreshold(realoadScore, step, scoreBoardEngine::score)) reloadObject();
}

void reloadEngineOneRotate::reloadObject() { startSequence(reloadAddObject()); }

// The first run takes the same path, so the opening object also appears only after both waits.
Task reloadEngineOneRotate::reloadAddObject() {
  co_await wait(reload::kFirstWait);
  removeAll();
  co_await wait(reload::kPlacementGap);
  addObject(position);
  if (!utilityEngine::enjoyMode) reload::retire(*this);
}

void reloadEngineOneRotate::addObject(Vec3 pos) {
  GameObject* placed = reload::placeCopy(world(), objectTemplate, prefix, objCount, objects);
  if (!placed) return;
  placed->transform().setPosition(pos);
  // Adds to the orientation the copy already has and leaves the position just set unchanged.
  placed->transform().rotate(rotate);
}

void reloadEngineOneRotate::removeAll() { reload::destroyAll(world(), objects); }

void reloadEngineOneRotate::describe(TypeBuilder<reloadEngineOneRotate>& t) {
  t.field("objectTemplate", &reloadEngineOneRotate::objectTemplate)
      .field("position", &reloadEngineOneRotate::position)
      .field("rotate", &reloadEngineOneRotate::rotate)
      .field("prefix", &reloadEngineOneRotate::prefix)
      .field("step", &reloadEngineOneRotate::step)
      .field("realoadScore", &reloadEngineOneRotate::realoadScore)
      .field("objects", &reloadEngineOneRotate::objects)
      .field("objCount", &reloadEngineOneRotate::objCount)
      .method("reloadObject", &reloadEngineOneRotate::reloadObject)
      .method("removeAll", &reloadEngineOneRotate::removeAll);
}

}  // namespace varnok
