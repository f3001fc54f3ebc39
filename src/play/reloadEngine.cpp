// The set is replaced on the scaled game clock: two seconds after the threshold is passed the old
// objects go, and the new ones come a tenth of a second apart. Arcade games keep the first set.
#include "play/reloadEngine.hpp"

#include "flow/utilityEngine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "play/ReloadPlacement.hpp"
#include "play/scoreBoardEngine.hpp"

namespace varnok {

void reloadEngine::Start() {
  realoadScore = static_cast<int>(positions.size()) - 1;
  reloadObject();
}

void reloadEngine::Update() {
  if (reload::passedThreshold(realoadScore, static_cast<int>(positions.size()),
                              scoreBoardEngine::score))
    reloadObject();
}

void reloadEngine::reloadObject() { startSequence(reloadAddObject()); }

Task reloadEngine::reloadAddObject() {
  co_await wait(reload::kFirstWait);
  removeAll();
  co_await wait(reload::kPlacementGap);
  std::vector<Vec3> points = positions;  // the points as they were when this set started
  for (Vec3 point : points) {
    addObject(point);
    co_await wait(reload::kPlacementGap);
  }
  if (!utilityEngine::enjoyMode) reload::retire(*this);
}

void reloadEngine::addObject(Vec3 pos) {
  if (GameObject* placed = reload::placeCopy(world(), objectTemplate, prefix, objCount, objects))
    placed->transform().setPosition(pos);
}

void reloadEngine::removeAll() { reload::destroyAll(world(), objects); }

void reloadEngine::describe(TypeBuilder<reloadEngine>& t) {
  t.field("objectTemplate", &reloadEngine::objectTemplate)
      .field("positions", &reloadEngine::positions)
      .field("prefix", &reloadEngine::prefix)
      .field("realoadScore", &reloadEngine::realoadScore)
      .field("objects", &reloadEngine::objects)
      .field("objCount", &reloadEngine::objCount)
      .method("reloadObject", &reloadEngine::reloadObject)
      .method("removeAll", &reloadEngine::removeAll);
}

}  // namespace varnok
