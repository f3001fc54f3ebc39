// Keeps the asked-for sounds until the real backend is installed. The sounds go to the state
// dump's record when they are handed over, by the backend that plays them.
#include "platform/audio/PendingAudioBackend.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace varnok {

void PendingAudioBackend::playOnce(AudioSourceId source, const AudioClip& clip, float volume) {
  if (!clip.isSet()) return;
  if (oneShots_.size() == kKeptOneShots) oneShots_.erase(oneShots_.begin());
  oneShots_.push_back({source, clip, volume});
}

void PendingAudioBackend::startMusic(AudioSourceId source, const AudioClip& clip, float volume) {
  if (!clip.isSet()) return;
  music_[source] = {source, clip, volume};
}

void PendingAudioBackend::stopMusic(AudioSourceId source) { music_.erase(source); }

void PendingAudioBackend::setMasterVolume(float volume) {
  masterVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void PendingAudioBackend::handOver(AudioBackend& to) {
  std::map<AudioSourceId, Kept> music = std::exchange(music_, {});
  std::vector<Kept> oneShots = std::exchange(oneShots_, {});
  for (const auto& [source, kept] : music) to.startMusic(source, kept.clip, kept.volume);
  for (const Kept& kept : oneShots) to.playOnce(kept.source, kept.clip, kept.volume);
}

}  // namespace varnok
