// Places one loose object at its point as a child of a moving parent, when the game starts and,
// in free play, afresh each time the hits pass the next multiple of its step.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Task.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class reloadEngineOneInside : public Component {
 public:
  ObjectRef objectTemplate;
  Vec3 position;     // world point
  ObjectRef inside;  // the parent the object follows
  std::string prefix;
  int step = 1;                    // hits per reload
  int realoadScore = 0;            // a reload starts when the hits rise above it
  std::vector<ObjectRef> objects;  // placed and not yet removed by this engine
  int objCount = 0;                // placed so far; never reset, so names stay unique

  void Start() override;
  void Update() override;

  void reloadObject();
  void addObject(Vec3 pos);
  void removeAll();

  static void describe(TypeBuilder<reloadEngineOneInside>& t);

 private:
  Task reloadAddObject();
};

}  // namespace varnok
