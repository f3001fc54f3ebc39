// Transforms in the left-handed world: Euler angles (z, then x, then y) and their read-back, poses
// through parents, reparenting, child order, and the row lookup by child index of list screens.
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/ExtensionFunction.hpp"

namespace varnok::enginetest {
namespace {

// Rows with one angle fix the direction of turn about each axis; rows with two angles fix the
// order. For {90, 90, 0}, pitch takes forward to down and yaw leaves it there. In the opposite
// order yaw would take forward to right, and pitch about x would leave it at {1, 0, 0}.
TEST(EulerTest, TurnsInTheLeftHandedWorld) {
  struct Turn {
    Vec3 euler;
    Vec3 from, to;
  };
  const Turn turns[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // yaw right: forward becomes right
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitch down: forward becomes down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // roll: right becomes up
      {{0, 180, 0}, {0, 0, 1}, {0, 0, -1}},  // the game camera's turn toward -z
      {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch first, then yaw: still down
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // roll first, then yaw: up stays up
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // roll right to up, then pitch up to forward
  };
  for (const Turn& t : turns)
    EXPECT_TRUE(near(Quat::euler(t.euler) * t.from, t.to))
        << t.euler.x << ", " << t.euler.y << ", " << t.euler.z;
}

TEST(EulerTest, AppliesZThenXThenY) {
  const Vec3 angles[] = {{30, 0, 0},   {0, 45, 0},     {0, 0, 60},
                         {12, 180, 0}, {-35, 120, 75}, {80, -20, 200}};
  for (Vec3 a : angles) {
    // In a quaternion product the rightmost factor acts on the vector first, so z stands last and
    // y first.
    Quat composed = Quat::angleAxis(a.y, {0, 1, 0}) * Quat::angleAxis(a.x, {1, 0, 0}) *
                    Quat::angleAxis(a.z, {0, 0, 1});
    EXPECT_TRUE(sameRotation(Quat::euler(a.x, a.y, a.z), composed))
        << a.x << ", " << a.y << ", " << a.z;
  }
}

// Compares rotations, not angles, because different triples can name the same rotation. With x at
// 90 or -90, yaw and roll turn about the same line and cannot be told apart, so the list is dense
// around that point.
TEST(EulerTest, EulerAnglesReadBackTheRotation) {
  const Vec3 angles[] = {
      {0, 0, 0},     {30, 0, 0},      {0, 45, 0},        {0, 0, 60},     {12, 180, 0},
      {20, 30, 40},  {-35, 120, 75},  {80, -20, 200},    {300, 10, 350}, {45, 359, 1},
      {89, 30, 20},  {89.5f, 30, 20}, {89.9f, 30, 20},   {90, 30, 0},    {90, 30, 20},
      {-90, 30, 20}, {270, 0, 45},    {-89.5f, 200, 10},
  };
  for (Vec3 a : angles) {
    Vec3 back = Quat::euler(a).eulerAngles();
    EXPECT_TRUE(sameRotation(Quat::euler(back), Quat::euler(a)))
        << "(" << a.x << ", " << a.y << ", " << a.z << ") read back as (" << back.x << ", "
        << back.y << ", " << back.z << ")";
    // Each angle has to land in the half-open range from 0 to 360, so an input of -35 or -90
    // cannot come back as it went in.
    for (float v : {back.x, back.y, back.z}) {
      EXPECT_GE(v, 0);
      EXPECT_LT(v, 360);
    }
  }
}

// Here x stays within 90 degrees of level (300 is the same as -60) and all angles lie from 0 up to
// 360. That leaves a single triple for each rotation, so the angles themselves can be compared.
TEST(EulerTest, AnglesInTheUsualRangeReadBackUnchanged) {
  const Vec3 angles[] = {{0, 0, 0},    {30, 0, 0},     {12, 180, 0},
                         {20, 30, 40}, {300, 10, 350}, {45, 200, 1}};
  for (Vec3 a : angles)
    EXPECT_TRUE(near(Quat::euler(a).eulerAngles(), a, 1e-2f)) << a.x << ", " << a.y << ", " << a.z;
}

class TransformTest : public EngineTest {
 protected:
  // Leaving the parent out puts the object at the root of the world.
  Transform& make(const std::string& name, Transform* parent = nullptr) {
    return world->createObject(name, parent)->transform();
  }
};

// The child's position is traced from the inside out: {0, 0, 1} doubled by the parent's scale is
// {0, 0, 2}, turned right it is {2, 0, 0}, and with the parent's {1, 2, 3} added it is {3, 2, 3}.
TEST_F(TransformTest, WorldPoseComposesThroughParents) {
  Transform& parent = make("Parent");
  parent.setLocalPosition({1, 2, 3});
  parent.setLocalEulerAngles({0, 90, 0});
  parent.setLocalScale({2, 2, 2});
  Transform& child = make("Child", &parent);
  child.setLocalPosition({0, 0, 1});
  child.setLocalEulerAngles({90, 0, 0});

  EXPECT_TRUE(
      near(child.position(), {3, 2, 3}));  // one unit forward of a parent turned right, doubled
  EXPECT_TRUE(sameRotation(child.rotation(), Quat::euler(90, 90, 0)));
  EXPECT_TRUE(near(child.lossyScale(), {2, 2, 2}));
  EXPECT_TRUE(near(child.forward(), {0, -1, 0}));
  // With a pitch of 90, yaw and roll cannot be separated; the expected read-back puts the whole
  // turn in the yaw and leaves the roll at 0.
  EXPECT_TRUE(near(child.eulerAngles(), {90, 90, 0}, 1e-2f));

  // Setting a world position solves for the local one: {1, 2, 5} less the parent's {1, 2, 3} is
  // {0, 0, 2}, turned back by the yaw it is {-2, 0, 0}, and halved by the scale it is {-1, 0, 0}.
  child.setPosition({1, 2, 5});
  EXPECT_TRUE(near(child.localPosition(), {-1, 0, 0}));
  EXPECT_TRUE(
      near(parent.inverseTransformPoint(parent.transformPoint({0.5f, -1, 2})), {0.5f, -1, 2}));
}

// The parent is moved, turned and scaled unevenly, so keeping the world pose forces new local
// values. The scale is compared once the ball is back at the root, where local and world scale are
// the same thing.
TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessToldOtherwise) {
  Transform& parent = make("Parent");
  parent.setLocalPosition({5, 0, -2});
  parent.setLocalEulerAngles({0, 90, 30});
  parent.setLocalScale({2, 1, 1});
  Transform& ball = make("Ball");
  ball.setLocalPosition({1, 1, 1});
  ball.setLocalEulerAngles({10, 20, 0});

  ball.setParent(&parent);
  EXPECT_TRUE(near(ball.position(), {1, 1, 1}));
  EXPECT_TRUE(sameRotation(ball.rotation(), Quat::euler(10, 20, 0)));
  ball.setParent(nullptr);
  EXPECT_TRUE(near(ball.position(), {1, 1, 1}));
  EXPECT_TRUE(near(ball.localScale(), {1, 1, 1}));

  // With false the local values stay and are now read in the parent's space, so the ball moves in
  // the world.
  ball.setParent(&parent, false);
  EXPECT_TRUE(near(ball.localPosition(), {1, 1, 1}));
  EXPECT_FALSE(near(ball.position(), {1, 1, 1}));
}

TEST_F(TransformTest, RotateTurnsInTheObjectsOwnFrame) {
  Transform& t = make("Thrower");
  t.setLocalEulerAngles({0, 90, 0});
  // Forward is {1, 0, 0} at this point. A pitch about the world's x axis would leave it there; a
  // pitch about the object's own right axis sends it down.
  t.rotate({90, 0, 0});  // pitch about its own right axis, which now points to -z
  EXPECT_TRUE(near(t.forward(), {0, -1, 0}));
  EXPECT_TRUE(near(t.right(), {0, 0, -1}));

  Transform& child = make("Child", &t);
  child.rotate({0, 0, 90});
  // A turn in the object's own frame is multiplied on the right, after the parent's rotation.
  EXPECT_TRUE(sameRotation(child.rotation(), t.rotation() * Quat::euler(0, 0, 90)));

  // Back to a plain yaw, since the pitch above would make the object's forward point down.
  t.setLocalEulerAngles({0, 90, 0});
  t.setLocalPosition({0, 0, 0});
  t.translate({0, 0, 2});  // along its own forward
  EXPECT_TRUE(near(t.position(), {2, 0, 0}));
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndMoveBySiblingIndex) {
  Transform& row = make("Row");
  Transform& a = make("A", &row);
  Transform& b = make("B", &row);
  Transform& c = make("C", &row);
  // Reads the children afresh on each call, so it shows the order after the latest move.
  auto order = [&] {
    std::string names;
    for (Transform* t : row.children()) names += t->gameObject().name();
    return names;
  };
  EXPECT_EQ(order(), "ABC");
  c.setSiblingIndex(0);
  EXPECT_EQ(order(), "CAB");
  // An index past the end is clamped to the last place, and the negative one below to the first.
  // Reading with child() does not clamp: it gives null outside the range.
  c.setSiblingIndex(99);
  EXPECT_EQ(order(), "ABC");
  b.setSiblingIndex(-3);
  EXPECT_EQ(order(), "BAC");
  EXPECT_EQ(a.siblingIndex(), 1);
  EXPECT_EQ(row.child(2), &c);
  EXPECT_EQ(row.child(3), nullptr);
  EXPECT_EQ(row.child(-1), nullptr);

  a.setParent(nullptr);
  EXPECT_EQ(order(), "BC");
  a.setParent(&row);
  EXPECT_EQ(order(), "BCA");  // a newcomer goes last
}

// Putting an object under its own child or under itself is ignored: the call changes nothing, and
// A stays the root above B.
TEST_F(TransformTest, SetParentRefusesToMakeACycle) {
  Transform& a = make("A");
  Transform& b = make("B", &a);
  a.setParent(&b);
  a.setParent(&a);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

// Two empty component types, so a lookup can meet a child that has a component but not the one
// asked for.
struct Label : Component {};
struct Icon : Component {};

// The index counts all direct children, whether or not they carry the component. Spacer therefore
// takes up index 1, and the second Label is found at 2, not at 1.
TEST_F(TransformTest, RowLookupTakesTheComponentOnTheNthDirectChild) {
  Transform& row = make("Row");
  GameObject* title = world->createObject("Title", &row);
  Label* titleLabel = title->addComponent<Label>();
  world->createObject("Spacer", &row)->addComponent<Icon>();
  GameObject* score = world->createObject("Score", &row);
  Label* scoreLabel = score->addComponent<Label>();
  world->createObject("Deep", &score->transform())->addComponent<Icon>();
  GameObject* r = &row.gameObject();

  EXPECT_EQ(ExtensionFunction::GetComponentInChildren<Label>(r, 0), titleLabel);
  EXPECT_EQ(ExtensionFunction::GetComponentInChildren<Label>(r, 1),
            nullptr);  // a child without one
  EXPECT_EQ(ExtensionFunction::GetComponentInChildren<Label>(r, 2), scoreLabel);
  EXPECT_EQ(ExtensionFunction::GetComponentInChildren<Icon>(r, 2),
            nullptr);  // only direct children
  EXPECT_EQ(ExtensionFunction::GetComponentInChildren<Label>(r, 3), nullptr);
  EXPECT_EQ(ExtensionFunction::GetComponentInChildren<Label>(r, -1), nullptr);
  EXPECT_EQ(ExtensionFunction::GetComponentInChildren<Label>(nullptr, 0), nullptr);

  // The lookup follows the current sibling order, not the order of creation: Score is now child 0.
  score->transform().setSiblingIndex(0);
  EXPECT_EQ(ExtensionFunction::GetComponentInChildren<Label>(r, 0), scoreLabel);
}

}  // namespace
}  // namespace varnok::enginetest
