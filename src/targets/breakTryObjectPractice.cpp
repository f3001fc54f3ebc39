// Here the pieces are released before the hit is counted; only the counting ball is cleared
// away, and only in free play.
#include "targets/breakTryObjectPractice.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/Pieces.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

void breakTryObjectPractice::OnTriggerEnter(GameObject& other) {
  if (!targets::hasPrefix(other.name(), startPrefix)) return;
  targets::releasePieces(allPiece);
  if (isScored) return;
  isScored = true;
  targets::addHit(&other);
  callSound();
  destroyPractice(other);
}

void breakTryObjectPractice::callSound() { targets::play(soundsEngine::Sound::woodDestroy); }

void breakTryObjectPractice::destroyPractice(GameObject& gm) {
  if (targets::freePlay()) targets::destroyAfter(gm, kBallDestroyDelay);
}

void breakTryObjectPractice::describe(TypeBuilder<breakTryObjectPractice>& t) {
  t.field("allPiece", &breakTryObjectPractice::allPiece)
      .field("isScored", &breakTryObjectPractice::isScored)
      .method("callSound", &breakTryObjectPractice::callSound);
}

}  // namespace varnok
