// A floor volume that removes missed balls: five seconds after they land in an arcade game,
// half a second in free play, where throws follow each other faster.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class bottomTriggerForJustBallPractice : public Component {
 public:
  static constexpr float kFreePlayDestroyTime = 0.5f;

  std::string objPrefix = "BALL_";
  float destroyTime = 5.0f;

  void Start() override;
  void OnTriggerEnter(GameObject& other) override;

  static void describe(TypeBuilder<bottomTriggerForJustBallPractice>& t);
};

}  // namespace varnok
