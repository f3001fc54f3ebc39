// A second music object (a scene that holds its own) removes itself at creation, so the music
// that is already playing goes on without a restart.
#include "sound/bgSound.hpp"

#include "platform/engine/Singleton.hpp"

namespace varnok {

void bgSound::Awake() { adoptSingleton(instance, *this); }

}  // namespace varnok
