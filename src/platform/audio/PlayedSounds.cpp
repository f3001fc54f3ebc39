// The process-wide record of played sounds.
// Only the main thread plays sounds, so no lock is needed.
#include "platform/audio/PlayedSounds.hpp"

namespace varnok {

PlayedSounds& PlayedSounds::get() {
  static PlayedSounds sounds;
  return sounds;
}

}  // namespace varnok
