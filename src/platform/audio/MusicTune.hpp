// The background tune: eight bars at 120 beats a minute that loop without a seam, made by the
// synthesiser at start-up like every other clip.
#pragma once

#include "platform/audio/SoundBuffer.hpp"

namespace varnok {

constexpr double kTuneSeconds = 16;
constexpr int kTuneBars = 8;

SoundBuffer synthesizeTune();

// The same tune in steps, for a caller that makes it between frames: a buffer of kTuneSeconds,
// each bar added in order, then finished; the samples are those synthesizeTune makes.
void addTuneBar(SoundBuffer& tune, int bar);
void finishTune(SoundBuffer& tune);

}  // namespace varnok
