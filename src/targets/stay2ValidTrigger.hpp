// A stay zone whose target goes once more objects than its cap have come to rest in it: in an
// arcade game the first object at rest removes it. Hits can still be taken back afterwards.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "sound/soundsEngine.hpp"
#include "targets/NameList.hpp"

namespace varnok {

class stay2ValidTrigger : public Component {
 public:
  soundsEngine::Sound soundInValid = soundsEngine::Sound::none;
  NameList myList;
  bool isEnjoy = false;
  bool needDestroy = false;
  ObjectRef obj;      // the target removed once the cap is passed
  int maxScored = 0;  // the scene's cap, kept in free play only
  int scored = 0;     // objects counted so far; never lowered

  void Start() override;
  void OnTriggerStay(GameObject& other) override;
  void OnTriggerExit(GameObject& other) override;

  void addScore(std::string name);
  void removeScore(std::string name);
  void callSoundValid();
  void callSoundInValid();

  static void describe(TypeBuilder<stay2ValidTrigger>& t);
};

}  // namespace varnok
