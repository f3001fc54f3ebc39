// Each physics step moves the goal 0.02 sideways or 0.25 up and down; it overshoots a turning
// point by at most one step before it turns back.
#include "targets/objGoalMoveHelper.hpp"

#include "platform/engine/GameObject.hpp"
#include "targets/PingPong.hpp"

namespace varnok {

// Start fixes the turning points from the moved object's position, and each physics step then
// passes one axis's limits to pingPongStep. The three axes share moveSide as their direction.
// Start has to come first, because limits left unset are NaN until it fills them. With no moved
// object, nothing happens.
void objGoalMoveHelper::Start() {
  GameObject* moved = moveObject.get();
  if (!moved) return;
  Vec3 p = moved->transform().position();
  // A goal starting at x = 3 with both limits unset turns at 1 and 5. All three axes are filled
  // whatever the move style.
  targets::defaultRange(minX, maxX, p.x, kReach);
  targets::defaultRange(minY, maxY, p.y, kReach);
  targets::defaultRange(minZ, maxZ, p.z, kReach);
}

void objGoalMoveHelper::FixedUpdate() {
  switch (move) {
    case MoveStyle::horizontal: objMovementX(); break;
    // Here vertical means along z; height belongs to up.
    case MoveStyle::vertical: objMovementZ(); break;
    case MoveStyle::up: objMovementY(); break;
  }
}

void objGoalMoveHelper::objMovementX() {
  if (GameObject* moved = moveObject.get())
    targets::pingPongStep(moved->transform(), {MoveStyle::horizontal, minX, maxX}, kFlatStep,
                          moveSide);
}

void objGoalMoveHelper::objMovementY() {
  // With default limits the range is 4 units, so a crossing takes about 16 steps of 0.25, against
  // about 200 of 0.02 on the flat axes.
  if (GameObject* moved = moveObject.get())
    targets::pingPongStep(moved->transform(), {MoveStyle::up, minY, maxY}, kUpStep, moveSide);
}

void objGoalMoveHelper::objMovementZ() {
  if (GameObject* moved = moveObject.get())
    targets::pingPongStep(moved->transform(), {MoveStyle::vertical, minZ, maxZ}, kFlatStep,
                          moveSide);
}

void objGoalMoveHelper::describe(TypeBuilder<objGoalMoveHelper>& t) {
  t.field("move", &objGoalMoveHelper::move)
      .field("moveObject", &objGoalMoveHelper::moveObject)
      .field("minX", &objGoalMoveHelper::minX)
      .field("maxX", &objGoalMoveHelper::maxX)
      .field("minY", &objGoalMoveHelper::minY)
      .field("maxY", &objGoalMoveHelper::maxY)
      .field("minZ", &objGoalMoveHelper::minZ)
      .field("maxZ", &objGoalMoveHelper::maxZ)
      .field("moveSide", &objGoalMoveHelper::moveSide)
      .method("objMovementX", &objGoalMoveHelper::objMovementX)
      .method("objMovementY", &objGoalMoveHelper::objMovementY)
      .method("objMovementZ", &objGoalMoveHelper::objMovementZ);
}

}  // namespace varnok
