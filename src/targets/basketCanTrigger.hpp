// A basket that counts only balls that bounced off a jump object first, each once, and is taken
// away after its cap of hits (nine in free play).
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "targets/NameList.hpp"

namespace varnok {

class basketCanTrigger : public Component {
 public:
  ObjectRef basket;
  NameList scoredName;
  int maxScored = 0;  // hits the basket survives
  int scored = 0;

  void Start() override;
  void OnTriggerEnter(GameObject& other) override;

  bool isAgain(std::string _name) const;
  void callSound();

  static void describe(TypeBuilder<basketCanTrigger>& t);
};

}  // namespace varnok
