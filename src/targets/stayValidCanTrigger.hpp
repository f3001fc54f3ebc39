// A stay zone whose basket goes while more objects than its cap lie in it at once (nine in free
// play); objects rolling out lower the count again.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "sound/soundsEngine.hpp"
#include "targets/NameList.hpp"

namespace varnok {

class stayValidCanTrigger : public Component {
 public:
  static constexpr int kFreePlayMaxScored = 9;

  soundsEngine::Sound soundInValid = soundsEngine::Sound::none;
  NameList myList;
  bool isEnjoy = false;
  bool needDestroy = false;
  ObjectRef basket;  // removed once the cap is passed
  int maxScored = 0;
  int scored = 0;  // objects counted now

  void Start() override;
  void OnTriggerStay(GameObject& other) override;
  void OnTriggerExit(GameObject& other) override;

  void addScore(std::string name);
  void removeScore(std::string name);
  void callSoundValid();
  void callSoundInValid();

  static void describe(TypeBuilder<stayValidCanTrigger>& t);
};

}  // namespace varnok
