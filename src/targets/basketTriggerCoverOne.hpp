// A basket that is covered half a second after each new object drops in; every name counts
// once.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/Task.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "targets/NameList.hpp"

namespace varnok {

class basketTriggerCoverOne : public Component {
 public:
  static constexpr double kCoverDelay = 0.5;
  static constexpr double kDestroyDelay = 3.0;

  NameList scoredName;
  ObjectRef cover;  // shown after a hit

  void Start() override;
  void OnTriggerEnter(GameObject& other) override;

  bool isAgain(std::string _name) const;
  void callSound();
  void coverManager();

  static void describe(TypeBuilder<basketTriggerCoverOne>& t);

 private:
  Task closeCover();
};

}  // namespace varnok
