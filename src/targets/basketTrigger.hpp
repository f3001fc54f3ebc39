// A basket that counts any object once, the first time it drops in, and removes whatever
// enters a few seconds later.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "targets/NameList.hpp"

namespace varnok {

class basketTrigger : public Component {
 public:
  NameList scoredName;
  float destroyTime = 3.0f;

  void Start() override;
  void OnTriggerEnter(GameObject& other) override;

  bool isAgain(std::string _name) const;
  void callSound();

  static void describe(TypeBuilder<basketTrigger>& t);
};

}  // namespace varnok
