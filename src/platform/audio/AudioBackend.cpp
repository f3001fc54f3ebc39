// The process-wide audio backend and the recording null backend.
// Only the main thread plays sounds, so the current backend needs no lock.
#include "platform/audio/AudioBackend.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/PlayedSounds.hpp"

namespace varnok {

namespace {

// Built on first use, so the slot already holds a null backend before anything is installed and
// current() can dereference it unchecked.
std::unique_ptr<AudioBackend>& audioSlot() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  return backend;
}

// NaN needs its own case, because clamp would hand it straight back: 1.5 becomes 1, NaN becomes 0.
float unitRange(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

AudioBackend& AudioBackend::current() { return *audioSlot(); }

std::unique_ptr<AudioBackend> AudioBackend::install(std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  // Has to come before the exchange, while the slot still holds the old backend whose volume is
  // read.
  backend->setMasterVolume(audioSlot()->masterVolume());
  return std::exchange(audioSlot(), std::move(backend));
}

void NullAudioBackend::playOnce(AudioSourceId source, const AudioClip& clip, float volume) {
  if (!clip.isSet()) return;
  oneShots_.push_back({source, clip.name, unitRange(volume)});
  PlayedSounds::get().record(clip.name);
}

// Starting again on the same source overwrites its one entry in music_, yet musicStarts_ still
// goes up by one.
void NullAudioBackend::startMusic(AudioSourceId source, const AudioClip& clip, float) {
  if (!clip.isSet()) return;
  music_[source] = clip.name;
  ++musicStarts_;
}

void NullAudioBackend::stopMusic(AudioSourceId source) { music_.erase(source); }

void NullAudioBackend::setMasterVolume(float volume) { masterVolume_ = unitRange(volume); }

}  // namespace varnok
