// A zone that counts any object lying still in it, once for as long as it stays, and takes the
// hit back when the object rolls out. In free play it can clear away what came to rest.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "sound/soundsEngine.hpp"
#include "targets/NameList.hpp"

namespace varnok {

class stayValidTrigger : public Component {
 public:
  soundsEngine::Sound soundInValid = soundsEngine::Sound::none;  // when a counted object leaves
  NameList myList;                                               // names whose hit is counted now
  bool isEnjoy = false;
  bool needDestroy = false;

  void Start() override;
  void OnTriggerStay(GameObject& other) override;
  void OnTriggerExit(GameObject& other) override;

  void addScore(std::string name);
  void removeScore(std::string name);
  void callSoundValid();
  void callSoundInValid();

  static void describe(TypeBuilder<stayValidTrigger>& t);
};

}  // namespace varnok
