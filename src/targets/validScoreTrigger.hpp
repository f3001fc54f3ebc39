// A trigger volume that counts every entering object whose name starts with its prefix, may
// mark the hit with the valid sound, and can remove what entered after a delay.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class validScoreTrigger : public Component {
 public:
  std::string scoreText;  // name prefix that counts; empty counts everything
  bool canDestroy = false;
  bool playSound = false;
  float destroyTime = 1.0f;

  void OnTriggerEnter(GameObject& other) override;

  static void describe(TypeBuilder<validScoreTrigger>& t);
};

}  // namespace varnok
