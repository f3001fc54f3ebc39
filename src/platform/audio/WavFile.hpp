// A sound as the bytes of a WAV file (16-bit PCM, mono), so that a mixer that loads clips
// from memory can take what the synthesiser makes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/SoundBuffer.hpp"

namespace varnok {

std::vector<uint8_t> wavFile(const SoundBuffer& sound);

}  // namespace varnok
