// Where a scene object's sounds come from: its own clip (music that plays by itself while the
// object is active) and one-shots played on it by other components.
#pragma once

#include "platform/audio/AudioClip.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class AudioSource : public Component {
 public:
  AudioClip clip;
  float volume = 1;
  bool loop = false;
  // Plays `clip` each time the object becomes active, and stops it when it no longer is.
  bool playOnAwake = true;

  void OnEnable() override;
  void OnDisable() override;

  // The source's own clip: looped as music when `loop` is set, else once.
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Another clip once on this source, at the source's volume scaled by `volumeScale`.
  void PlayOneShot(const AudioClip& other, float volumeScale = 1);

  static void describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop);
  }

 private:
  bool playing_ = false;  // looping music started by this source and not yet stopped
};

}  // namespace varnok
