// A stay zone that counts each object once it lies still and removes it two seconds later, in
// every mode; a counted object that rolls out first takes its hit back.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "sound/soundsEngine.hpp"
#include "targets/NameList.hpp"

namespace varnok {

class stayValidTriggerDestroy : public Component {
 public:
  soundsEngine::Sound soundInValid = soundsEngine::Sound::none;
  NameList myList;

  void Start() override;
  void OnTriggerStay(GameObject& other) override;
  void OnTriggerExit(GameObject& other) override;

  void addScore(std::string name);
  void removeScore(std::string name);
  void callSoundValid();
  void callSoundInValid();

  static void describe(TypeBuilder<stayValidTriggerDestroy>& t);
};

}  // namespace varnok
