// A target built of pieces held in place: the first ball through it counts one hit, and every
// ball through it lets the pieces fall.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class breakTryObject : public Component {
 public:
#define BREAKTRYOBJECT_STATICS(X) X(std::string, startPrefix, "BALL_")
  VARNOK_STATIC_STATE(BREAKTRYOBJECT_STATICS)

  std::vector<ObjectRef> allPiece;  // each with a kinematic body until released
  bool isScored = false;

  void OnTriggerEnter(GameObject& other) override;

  void callSound();

  static void describe(TypeBuilder<breakTryObject>& t);
};

}  // namespace varnok
