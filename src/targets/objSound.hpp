// Makes an object sound through the game's sound player each time a ball touches it.
// Touches by anything else are silent.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "sound/soundsEngine.hpp"

namespace varnok {

class objSound : public Component {
 public:
  soundsEngine::Sound enumSound = soundsEngine::Sound::menu;

  void OnCollisionEnter(const Collision& contact) override;

  static void describe(TypeBuilder<objSound>& t);
};

}  // namespace varnok
