// One of two baskets of which one is open at a time: a hit here closes this basket and opens
// the other half a second later.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/Task.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "targets/NameList.hpp"

namespace varnok {

class basketTriggerCover : public Component {
 public:
  static constexpr double kSwapDelay = 0.5;
  static constexpr double kDestroyDelay = 5.0;

  NameList scoredName;
  ObjectRef coverMineUp, coverMineDown;      // this basket's cover, open and closed
  ObjectRef coverOther1Up, coverOther1Down;  // the other basket's cover, open and closed

  void Start() override;
  void OnTriggerEnter(GameObject& other) override;

  bool isAgain(std::string _name) const;
  void callSound();
  void coverManager();
  void coverMineManager();
  void coverOtherManager();

  static void describe(TypeBuilder<basketTriggerCover>& t);

 private:
  Task swapCovers();
};

}  // namespace varnok
