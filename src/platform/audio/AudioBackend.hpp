// The narrow door to whatever makes the game's noise: one-shot clips on a source, looping music,
// and the master listener volume. The app picks the backend at start; components never see which.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace varnok {

// Sources are told apart by a number the caller chooses (an audio source uses its serial).
using AudioSourceId = uint64_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Plays the clip once. Clips overlap freely: a new one never cuts off one still playing.
  virtual void playOnce(AudioSourceId source, const AudioClip& clip, float volume) = 0;
  // Loops the clip on the source until stopped; a second start replaces the first.
  virtual void startMusic(AudioSourceId source, const AudioClip& clip, float volume) = 0;
  virtual void stopMusic(AudioSourceId source) = 0;

  // Scales everything heard, 0 (silent) to 1. Playing goes on while silent: nothing is heard.
  virtual void setMasterVolume(float volume) = 0;
  virtual float masterVolume() const = 0;

  // The backend in use; a null one until the app installs another.
  static AudioBackend& current();
  // Makes `backend` current (nullptr: a fresh null backend) and hands back the one replaced.
  // The master volume carries over, so swapping backends never unmutes the game.
  static std::unique_ptr<AudioBackend> install(std::unique_ptr<AudioBackend> backend);
};

// Headless and test backend: hears nothing, writes down everything. One-shots go to the state
// dump's record of played sounds under their clip names.
class NullAudioBackend : public AudioBackend {
 public:
  struct OneShot {
    AudioSourceId source;
    std::string clip;
    float volume;
  };

  void playOnce(AudioSourceId source, const AudioClip& clip, float volume) override;
  void startMusic(AudioSourceId source, const AudioClip& clip, float volume) override;
  void stopMusic(AudioSourceId source) override;
  void setMasterVolume(float volume) override;
  float masterVolume() const override { return masterVolume_; }

  const std::vector<OneShot>& oneShots() const { return oneShots_; }
  // The music playing now, by source, and how many times any music was started.
  const std::map<AudioSourceId, std::string>& music() const { return music_; }
  int musicStarts() const { return musicStarts_; }

 private:
  std::vector<OneShot> oneShots_;
  std::map<AudioSourceId, std::string> music_;
  int musicStarts_ = 0;
  float masterVolume_ = 1;
};

}  // namespace varnok
