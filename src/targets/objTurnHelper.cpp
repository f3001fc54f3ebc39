// The turn follows the frame time of the scaled clock, so a paused game stops it.
// The object's own axes are used, so a tilted target spins about its tilted axis.
#include "targets/objTurnHelper.hpp"

#include "platform/engine/Transform.hpp"
#include "platform/engine/World.hpp"

namespace varnok {

void objTurnHelper::Update() {
  transform().rotate({0, 0, kDegreesPerSecond * static_cast<float>(world().deltaTime())});
}

}  // namespace varnok
