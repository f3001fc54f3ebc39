// Registration of the audio components with the component registry.
// The sound player's registration calls it first, since its fields refer to audio sources.
#pragma once

namespace varnok {

void registerAudioTypes();

}  // namespace varnok
