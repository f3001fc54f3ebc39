// A basket that counts each object once and is taken away after the scene's cap of hits in
// arcade games, after six hits in free play.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "targets/NameList.hpp"

namespace varnok {

class basketHideTrigger : public Component {
 public:
  ObjectRef basket;
  NameList scoredName;
  int maxScored = 0;  // hits the basket survives
  int scored = 0;

  void Start() override;
  void OnTriggerEnter(GameObject& other) override;

  bool isAgain(std::string _name) const;
  void callSound();

  static void describe(TypeBuilder<basketHideTrigger>& t);
};

}  // namespace varnok
