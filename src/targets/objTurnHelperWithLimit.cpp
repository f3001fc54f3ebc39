// The limits are tested on the world rotation before each turn, so the swing overshoots a limit
// by at most one frame's turn.
#include "targets/objTurnHelperWithLimit.hpp"

#include "platform/engine/Transform.hpp"
#include "platform/engine/World.hpp"
#include "targets/PingPong.hpp"

namespace varnok {

void objTurnHelperWithLimit::Start() {
  targets::defaultRange(minZ, maxZ, transform().rotation().z, kReach);
}

void objTurnHelperWithLimit::Update() {
  float z = transform().rotation().z;
  if (z > maxZ) moveSide = -1;
  else if (z < minZ) moveSide = 1;
  float degrees =
      kDegreesPerSecond * static_cast<float>(world().deltaTime()) * static_cast<float>(moveSide);
  transform().rotate({0, 0, degrees});
}

void objTurnHelperWithLimit::describe(TypeBuilder<objTurnHelperWithLimit>& t) {
  t.field("minZ", &objTurnHelperWithLimit::minZ)
      .field("maxZ", &objTurnHelperWithLimit::maxZ)
      .field("moveSide", &objTurnHelperWithLimit::moveSide);
}

}  // namespace varnok
