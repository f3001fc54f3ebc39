// The shared steps of the reload engines. Names keep counting over the engine's whole life, so
// a trigger that remembers counted names counts every fresh object again.
#include "play/ReloadPlacement.hpp"

#include <algorithm>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"

namespace varnok::reload {

GameObject* placeCopy(World& world, const ObjectRef& pattern, const std::string& prefix,
                      int& objCount, std::vector<ObjectRef>& objects) {
  GameObject* original = pattern.get();
  if (!original) return nullptr;
  GameObject* copy = world.instantiate(*original, Vec3{}, Quat::identity());
  copy->setName(prefix + std::to_string(objCount));
  objects.push_back(copy);
  objCount += 1;
  return copy;
}

void destroyAll(World& world, std::vector<ObjectRef>& objects) {
  for (const ObjectRef& placed : objects)
    if (GameObject* o = placed.get()) world.destroy(o);
  objects.clear();
}

bool passedThreshold(int& threshold, int step, int score) {
  if (!(threshold < score)) return false;
  threshold += std::max(step, 1);
  return true;
}

void retire(Component& engine) {
  engine.stopAllSequences();
  engine.setEnabled(false);
}

}  // namespace varnok::reload
