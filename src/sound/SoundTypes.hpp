// Registration of the sound player, the music player and the audio source they use.
// Called once at start-up before any scene file is read.
#pragma once

namespace varnok {

void registerSoundTypes();

}  // namespace varnok
