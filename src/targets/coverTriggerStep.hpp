// Takes a basket's cover away each time the hits pass the next step: with a step of s, at s
// hits and then at 2s + 1, 3s + 1 and so on.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class coverTriggerStep : public Component {
 public:
  ObjectRef cover;
  int step = 0;          // hits per step
  int realoadScore = 0;  // the hits must pass this (plus `additional`) for the next step
  int additional = 0;    // 1 from the first step on

  void Start() override;
  void Update() override;

  void openCover();

  static void describe(TypeBuilder<coverTriggerStep>& t);
};

}  // namespace varnok
