// Places a set of loose objects, one at each of its points, when the game starts and, in free
// play, a fresh set each time the hits pass the next threshold (one step per point of the set).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Task.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class reloadEngine : public Component {
 public:
  ObjectRef objectTemplate;
  std::vector<Vec3> positions;  // world points, placed in this order
  std::string prefix;
  int realoadScore = 0;            // a reload starts when the hits rise above it
  std::vector<ObjectRef> objects;  // placed and not yet removed by this engine
  int objCount = 0;                // placed so far; never reset, so names stay unique

  void Start() override;
  void Update() override;

  void reloadObject();
  void addObject(Vec3 pos);
  void removeAll();

  static void describe(TypeBuilder<reloadEngine>& t);

 private:
  Task reloadAddObject();
};

}  // namespace varnok
