// The background tune: eight bars at 120 beats a minute that loop without a seam, made by the
// synthesiser at start-up like every other clip.
#pragma once

#include "platform/audio/SoundBuffer.hpp"

namespace varnok {

constexpr double kTuneSeconds = 16;

SoundBuffer synthesizeTune();

}  // namespace varnok
