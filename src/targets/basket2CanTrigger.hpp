// A basket that counts each object once and is taken away after its first hit in arcade games;
// in free play it lasts for the scene's cap of hits.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "targets/NameList.hpp"

namespace varnok {

class basket2CanTrigger : public Component {
 public:
  ObjectRef basket;
  NameList scoredName;
  int maxScored = 0;  // hits the basket survives
  int scored = 0;

  void Start() override;
  void OnTriggerEnter(GameObject& other) override;

  bool isAgain(std::string _name) const;
  void callSound();

  static void describe(TypeBuilder<basket2CanTrigger>& t);
};

}  // namespace varnok
