// Registers the audio components under the names that scene files use.
// Registering twice is harmless, so tests may call it freely.
#include "platform/audio/AudioTypes.hpp"

#include "platform/audio/AudioSource.hpp"

namespace varnok {

void registerAudioTypes() { TypeRegistry::global().add<AudioSource>("AudioSource"); }

}  // namespace varnok
