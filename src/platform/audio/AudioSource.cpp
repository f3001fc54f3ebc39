// An audio source hands its clips to the current backend, keyed by its own serial.
// Sources stay silent once their object is on its way out.
#include "platform/audio/AudioSource.hpp"

#include "platform/audio/AudioBackend.hpp"
#include "platform/engine/GameObject.hpp"

namespace varnok {

namespace {

// A duplicate music object that a singleton rule removes must not start its music, not even
// for the one frame before it goes.
bool leaving(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().isPendingDestroy()) return true;
  return false;
}

}  // namespace

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
  if (!clip.isSet() || leaving(gameObject())) return;
  if (loop) {
    AudioBackend::current().startMusic(serial(), clip, volume);
    playing_ = true;
  } else {
    AudioBackend::current().playOnce(serial(), clip, volume);
  }
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  AudioBackend::current().stopMusic(serial());
}

void AudioSource::PlayOneShot(const AudioClip& other, float volumeScale) {
  if (!other.isSet() || leaving(gameObject())) return;
  AudioBackend::current().playOnce(serial(), other, volume * volumeScale);
}

}  // namespace varnok
