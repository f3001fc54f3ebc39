// Each physics step moves the target cMove / 2 along its axis; it overshoots a turning point by
// at most one step before it turns back.
#include "targets/objMoveHelper.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/PingPong.hpp"

namespace varnok {

// Start derives a range for each axis from the moved object's position, and FixedUpdate then
// drives the one axis that `move` selects through the shared ping-pong step. With nothing set by
// the scene, a start at x = 3 gives turning points −2 and 8. The three axis methods differ in the
// range they pass; step length and direction come from the same `cMove` and `moveSide`.
void objMoveHelper::Start() {
  GameObject* moved = moveObject.get();
  // Start runs before any movement here, so leaving early keeps unset turning points at NaN.
  if (!moved) return;
  Vec3 p = moved->transform().position();
  targets::defaultRange(minX, maxX, p.x, kReach);
  targets::defaultRange(minY, maxY, p.y, kReach);
  targets::defaultRange(minZ, maxZ, p.z, kReach);
}

// `vertical` means z here and `up` means y; a value outside the three cases moves nothing.
void objMoveHelper::FixedUpdate() {
  switch (move) {
    case MoveStyle::horizontal: objMovementX(); break;
    case MoveStyle::vertical: objMovementZ(); break;
    case MoveStyle::up: objMovementY(); break;
  }
}

// The handle is resolved again on each step, and a null result skips it. The default `cMove` of
// 0.05 moves 0.025 a step, so the ten-unit span takes about 400 steps.
void objMoveHelper::objMovementX() {
  if (GameObject* moved = moveObject.get())
    targets::pingPongStep(moved->transform(), {MoveStyle::horizontal, minX, maxX}, cMove, moveSide);
}

void objMoveHelper::objMovementY() {
  if (GameObject* moved = moveObject.get())
    targets::pingPongStep(moved->transform(), {MoveStyle::up, minY, maxY}, cMove, moveSide);
}

void objMoveHelper::objMovementZ() {
  if (GameObject* moved = moveObject.get())
    targets::pingPongStep(moved->transform(), {MoveStyle::vertical, minZ, maxZ}, cMove, moveSide);
}

void objMoveHelper::describe(TypeBuilder<objMoveHelper>& t) {
  t.field("move", &objMoveHelper::move)
      .field("moveObject", &objMoveHelper::moveObject)
      .field("minX", &objMoveHelper::minX)
      .field("maxX", &objMoveHelper::maxX)
      .field("minY", &objMoveHelper::minY)
      .field("maxY", &objMoveHelper::maxY)
      .field("minZ", &objMoveHelper::minZ)
      .field("maxZ", &objMoveHelper::maxZ)
      .field("cMove", &objMoveHelper::cMove)
      .field("moveSide", &objMoveHelper::moveSide)
      .method("objMovementX", &objMoveHelper::objMovementX)
      .method("objMovementY", &objMoveHelper::objMovementY)
      .method("objMovementZ", &objMoveHelper::objMovementZ);
}

}  // namespace varnok
