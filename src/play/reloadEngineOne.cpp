// Two seconds after a threshold is passed the object goes and a new one comes a tenth of a second
// later, on the scaled game clock. Arcade games keep the first one.
#include "play/reloadEngineOne.hpp"

#include "flow/utilityEngine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "play/ReloadPlacement.hpp"
#include "play/scoreBoardEngine.hpp"

namespace varnok {

void reloadEngineOne::Start() {
  realoadScore = step - 1;
  reloadObject();
}

void reloadEngineOne::Update() {
  if (reload::passedThreshold(realoadScore, step, scoreBoardEngine::score)) reloadObject();
}

void reloadEngineOne::reloadObject() { startSequence(reloadAddObject()); }

Task reloadEngineOne::reloadAddObject() {
  co_await wait(reload::kFirstWait);
  removeAll();
  co_await wait(reload::kPlacementGap);
  addObject(position);
  if (!utilityEngine::enjoyMode) reload::retire(*this);
}

void reloadEngineOne::addObject(Vec3 pos) {
  GameObject* placed = reload::placeCopy(world(), objectTemplate, prefix, objCount, objects);
  if (!placed) return;
  placed->transform().setPosition(pos);
}

void reloadEngineOne::removeAll() { reload::destroyAll(world(), objects); }

void reloadEngineOne::describe(TypeBuilder<reloadEngineOne>& t) {
  t.field("objectTemplate", &reloadEngineOne::objectTemplate)
      .field("position", &reloadEngineOne::position)
      .field("prefix", &reloadEngineOne::prefix)
      .field("step", &reloadEngineOne::step)
      .field("realoadScore", &reloadEngineOne::realoadScore)
      .field("objects", &reloadEngineOne::objects)
      .field("objCount", &reloadEngineOne::objCount)
      .method("reloadObject", &reloadEngineOne::reloadObject)
      .method("removeAll", &reloadEngineOne::removeAll);
}

}  // namespace varnok
