// Balls are known by their name prefix alone; the sound is whichever of the player's clips the
// scene names.
#include "targets/objSound.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

void objSound::OnCollisionEnter(const Collision& contact) {
  if (contact.other && targets::isBall(*contact.other)) targets::play(enumSound);
}

void objSound::describe(TypeBuilder<objSound>& t) { t.field("enumSound", &objSound::enumSound); }

}  // namespace varnok
