// A target built of pieces held in place, for free play: every ball through it lets the pieces
// fall, the first one counts, and in free play that ball is cleared away two seconds later.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class breakTryObjectPractice : public Component {
 public:
  static constexpr double kBallDestroyDelay = 2.0;
#define BREAKTRYOBJECTPRACTICE_STATICS(X) X(std::string, startPrefix, "BALL_")
  VARNOK_STATIC_STATE(BREAKTRYOBJECTPRACTICE_STATICS)

  std::vector<ObjectRef> allPiece;  // each with a kinematic body until released
  bool isScored = false;

  void OnTriggerEnter(GameObject& other) override;

  void callSound();
  // Clears the ball away in free play; arcade games leave it where it is.
  void destroyPractice(GameObject& gm);

  static void describe(TypeBuilder<breakTryObjectPractice>& t);
};

}  // namespace varnok
