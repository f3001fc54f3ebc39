// Registers the sound components under the names that scene files use.
// Registering twice is harmless, so tests may call it freely.
#include "sound/SoundTypes.hpp"

#include "platform/audio/AudioTypes.hpp"
#include "sound/bgSound.hpp"
#include "sound/soundsEngine.hpp"

namespace varnok {

void registerSoundTypes() {
  registerAudioTypes();
  auto& r = TypeRegistry::global();
  r.add<soundsEngine>("soundsEngine");
  r.add<bgSound>("bgSound");
}

}  // namespace varnok
