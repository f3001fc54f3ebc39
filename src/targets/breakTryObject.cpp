// The hit is counted before the pieces are released; a second ball adds nothing but releases
// again what is still held.
#include "targets/breakTryObject.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/Pieces.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

void breakTryObject::OnTriggerEnter(GameObject& other) {
  if (!targets::hasPrefix(other.name(), startPrefix)) return;
  if (!isScored) {
    isScored = true;
    targets::addHit(&other);
    callSound();
  }
  targets::releasePieces(allPiece);
}

void breakTryObject::callSound() { targets::play(soundsEngine::Sound::woodDestroy); }

void breakTryObject::describe(TypeBuilder<breakTryObject>& t) {
  t.field("allPiece", &breakTryObject::allPiece)
      .field("isScored", &breakTryObject::isScored)
      .method("callSound", &breakTryObject::callSound);
}

}  // namespace varnok
