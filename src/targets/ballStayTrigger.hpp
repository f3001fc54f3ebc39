// A zone that holds one ball: the first ball in counts, any ball leaving takes the hit back, and
// in free play full sets of four hits clear the resting balls so that the zones can fill again.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class ballStayTrigger : public Component {
 public:
  static constexpr int kClearEvery = 4;

  bool isScored = false;
  ObjectRef lastObj;  // the ball counted in the zone

  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerExit(GameObject& other) override;
  void Update() override;

  void callSoundValid();
  void callSoundInValid();

  static void describe(TypeBuilder<ballStayTrigger>& t);
};

}  // namespace varnok
