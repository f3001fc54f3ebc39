// Stands in while the sound device opens, which the desktop does after the first frame is shown
// (the probe may wait a tenth of a second and more). What the game asks for meanwhile is kept:
// once the device is there, the music still on starts and the one-shots play in the order asked.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "platform/audio/AudioBackend.hpp"

namespace varnok {

class PendingAudioBackend : public AudioBackend {
 public:
  // One-shots kept at most; past it the oldest are dropped (a device that takes this long to open
  // would play a burst of stale sounds).
  static constexpr std::size_t kKeptOneShots = 32;

  void playOnce(AudioSourceId source, const AudioClip& clip, float volume) override;
  void startMusic(AudioSourceId source, const AudioClip& clip, float volume) override;
  void stopMusic(AudioSourceId source) override;
  void setMasterVolume(float volume) override;
  float masterVolume() const override { return masterVolume_; }

  // Plays what was kept on `to` (music first, then the one-shots in order) and forgets it. The
  // master volume is not passed on: AudioBackend::install carries it over.
  void handOver(AudioBackend& to);

 private:
  struct Kept {
    AudioSourceId source = 0;
    AudioClip clip;
    float volume = 1;
  };
  std::vector<Kept> oneShots_;
  std::map<AudioSourceId, Kept> music_;
  float masterVolume_ = 1;
};

}  // namespace varnok
