// Takes a set of covers away at the start and again every step − 1 hits: with a scene step of
// 3, at the start and at 3, 5, 7 hits and so on.
#pragma once

#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class coverTriggerStepArray : public Component {
 public:
  std::vector<ObjectRef> covers;
  int step = 0;          // the scene's value, one less from the first frame on
  int realoadScore = 0;  // the hits must pass this for the next step

  void Start() override;
  void Update() override;

  void openCover();

  static void describe(TypeBuilder<coverTriggerStepArray>& t);
};

}  // namespace varnok
