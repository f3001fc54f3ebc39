// One clip per contact however many prefixes match; contacts before the first frame, or on an
// object without an audio source, stay silent.
#include "targets/hitObjSound.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

void hitObjSound::Start() { audio = gameObject().getComponent<AudioSource>(); }

void hitObjSound::OnCollisionEnter(const Collision& contact) {
  if (!contact.other) return;
  for (const std::string& prefix : items) {
    if (!targets::hasPrefix(contact.other->name(), prefix)) continue;
    if (AudioSource* source = audio.get()) source->PlayOneShot(soundToPlay, volume);
    return;
  }
}

void hitObjSound::describe(TypeBuilder<hitObjSound>& t) {
  t.field("items", &hitObjSound::items)
      .field("soundToPlay", &hitObjSound::soundToPlay)
      .field("volume", &hitObjSound::volume)
      .field("audio", &hitObjSound::audio);
}

}  // namespace varnok
