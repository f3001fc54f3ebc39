// A trigger volume that counts every entering object whose name starts with its prefix, with no
// sound and no memory of names, and can remove what entered after a delay.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class validTrigger : public Component {
 public:
  std::string scoreText;  // name prefix that counts; empty counts everything
  bool canDestroy = false;
  float destroyTime = 5.0f;

  void OnTriggerEnter(GameObject& other) override;

  static void describe(TypeBuilder<validTrigger>& t);
};

}  // namespace varnok
