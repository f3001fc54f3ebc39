// How rigidbodies move: kinematic hanging and release, forces in each mode, torque and its
// limit, explosions, drag, and placement by the transform in both directions.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/PhysicsTestScene.hpp"

namespace varnok::physicstest {
namespace {

// Each test builds its own scene, changes a body or its transform, runs a counted number of steps
// and compares the result with values worked out by hand. The arithmetic rests on steps of 0.02 s
// and a gravity of 9.81, so changing either shifts most expected numbers. Forces are given before
// a step and show in the velocity after it. Gravity is switched off where it would blur the number
// under test. Vectors are compared axis by axis with a tolerance, while exact equality is kept for
// values that must not have moved at all.
void expectNear(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(RigidbodyMotion, KinematicBallHangsAndFallsOnceMadeDynamic) {
  PhysicsScene scene;
  GameObject* ball = scene.ball("Ball", {0, 5, 0});
  Rigidbody& body = PhysicsScene::body(ball);
  body.setKinematic(true);
  // Were this impulse stored until the release, the speed checked below would be near +98 instead
  // of -1.96.
  body.addForce({0, 100, 0}, ForceMode::Impulse);  // ignored while kinematic
  scene.step(50);
  EXPECT_EQ(ball->transform().position(), (Vec3{0, 5, 0}));
  EXPECT_EQ(body.velocity(), Vec3{});

  body.setKinematic(false);
  scene.step(10);
  // Gravity acts again after the switch: about g x 0.2 s of speed.
  EXPECT_NEAR(body.velocity().y, -9.81f * 0.2f, 0.01f);
  // Ten steps drop the ball about 0.2, so the bound of 0.15 does not depend on how a step is
  // integrated.
  EXPECT_LT(ball->transform().position().y, 5 - 0.15f);
}

// The thrower's way: release the held ball and throw it in the same frame.
TEST(RigidbodyMotion, ReleasingAKinematicBallAndThrowingItInOneFrameGivesTheThrow) {
  PhysicsScene scene;
  GameObject* ball = scene.ball("Ball", {0, 1.2f, 4});
  Rigidbody& body = PhysicsScene::body(ball);
  body.setKinematic(true);
  scene.step(5);
  // The release has to come before the force, because a force given to a kinematic body is
  // dropped.
  body.setKinematic(false);
  body.addForce({-2.4f, 6, -16}, ForceMode::Impulse);
  scene.step(1);
  expectNear(body.velocity(), {-2.4f, 6 - 9.81f * 0.02f, -16}, 1e-4f);
}

TEST(RigidbodyMotion, KinematicFlagSetBeforeTheFirstStepHoldsTheBallFromTheStart) {
  PhysicsScene scene;
  GameObject* ball = scene.ball("Ball", {0, 5, 0});
  // Sets the field directly, with no setter call, so the first step has to pick the flag up by
  // itself.
  PhysicsScene::body(ball).isKinematic = true;
  scene.step(20);
  EXPECT_EQ(ball->transform().position().y, 5);
}

// One row of the force table. The expected velocity is that of a body starting at rest without
// gravity, after a single step.
struct ForceCase {
  const char* name;
  ForceMode mode;
  float mass;
  Vec3 amount;
  Vec3 velocityAfterOneStep;
};

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, GiveTheVelocityOfTheirKind) {
  const ForceCase& c = GetParam();
  PhysicsScene scene;
  GameObject* ball = scene.ball("Ball", {0, 0, 0}, 0.25f, c.mass);
  Rigidbody& body = PhysicsScene::body(ball);
  body.useGravity = false;
  body.addForce(c.amount, c.mode);
  scene.step(1);
  expectNear(body.velocity(), c.velocityAfterOneStep, 1e-4f);
}

// Only Force and Impulse divide by mass, and only Force and Acceleration are spread over the step:
// 100 on 2 kg for 0.02 s gives 1, and 50 for 0.02 s gives 1 whatever the mass. The row names
// become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    RigidbodyMotion, ForceModes,
    ::testing::Values(
        ForceCase{"ImpulseOnOneKilogram", ForceMode::Impulse, 1, {-2.4f, 6, -16}, {-2.4f, 6, -16}},
        ForceCase{"ImpulseOnTwoKilograms", ForceMode::Impulse, 2, {-2.4f, 6, -16}, {-1.2f, 3, -8}},
        ForceCase{"VelocityChangeIgnoresMass", ForceMode::VelocityChange, 2, {1, 2, 3}, {1, 2, 3}},
        ForceCase{"ForceActsForOneStep", ForceMode::Force, 2, {0, 0, 100}, {0, 0, 1}},
        ForceCase{"AccelerationIgnoresMass", ForceMode::Acceleration, 4, {0, 0, 50}, {0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RigidbodyMotion, ImpulseAddsToGravityOfTheStep) {
  PhysicsScene scene;
  GameObject* ball = scene.ball("Ball", {0, 0, 0});
  PhysicsScene::body(ball).addForce({-2.4f, 6, -16}, ForceMode::Impulse);
  scene.step(1);
  // The y speed is 6 - 0.1962 = 5.8038, the same as for the ball released and thrown in one frame:
  // having been held costs the throw nothing.
  expectNear(PhysicsScene::body(ball).velocity(), {-2.4f, 6 - 9.81f * 0.02f, -16}, 1e-4f);
}

TEST(RigidbodyMotion, TorqueSpinsUpToTheAngularLimit) {
  PhysicsScene scene;
  GameObject* ball = scene.ball("Ball", {0, 0, 0});
  Rigidbody& body = PhysicsScene::body(ball);
  body.useGravity = false;
  body.addTorque({0, 3, 0}, ForceMode::VelocityChange);
  scene.step(1);
  // One step of angular drag 0.05 takes a thousandth away: 3 becomes 2.997.
  EXPECT_NEAR(body.angularVelocity().y, 3 * (1 - 0.05f * 0.02f), 1e-3f);

  body.addTorque({-1000, 0, 0});  // a throw's spin: far more than the limit allows
  scene.step(1);
  // Limited to 7 before the step, then slowed by the step's angular drag.
  EXPECT_NEAR(body.angularVelocity().length(), body.maxAngularVelocity * (1 - 0.05f * 0.02f),
              1e-3f);
  // The earlier spin about y is still part of the vector, so the limit is checked on the length; x
  // only has to show that the new torque dominates and keeps its sign.
  EXPECT_LT(body.angularVelocity().x, -6);
}

TEST(RigidbodyMotion, ExplosionPushesOnlyInsideItsRadiusAndNearerBodiesHarder) {
  PhysicsScene scene;
  GameObject* near = scene.ball("Near", {1, 0, 0});
  GameObject* middle = scene.ball("Middle", {0, 0, -2});
  // With a radius of 0.25 the ball's nearest point is at 4.75, so no part of it reaches into the
  // explosion's radius of 4.
  GameObject* far = scene.ball("Far", {5, 0, 0});
  for (GameObject* o : {near, middle, far}) {
    PhysicsScene::body(o).useGravity = false;
    PhysicsScene::body(o).addExplosionForce(100, {0, 0, 0}, 4);
  }
  scene.step(1);
  // Falls off linearly: 75 N at 1 m and 50 N at 2 m, for one step of 0.02 s on 1 kg.
  expectNear(PhysicsScene::body(near).velocity(), {1.5f, 0, 0}, 1e-4f);
  expectNear(PhysicsScene::body(middle).velocity(), {0, 0, -1}, 1e-4f);
  EXPECT_EQ(PhysicsScene::body(far).velocity(), Vec3{});
}

TEST(RigidbodyMotion, ExplosionUpwardsModifierLifts) {
  PhysicsScene scene;
  GameObject* ball = scene.ball("Ball", {2, 0, 0});
  Rigidbody& body = PhysicsScene::body(ball);
  body.useGravity = false;
  // Without falloff the full 10 applies at distance 2. The push runs from (0, -1, 0) to (2, 0, 0),
  // which gives a velocity of about (8.94, 4.47, 0).
  body.addExplosionForce(10, {0, 0, 0}, 0, 1, ForceMode::VelocityChange);  // radius 0: everywhere
  scene.step(1);
  // The direction is taken from one unit below the centre.
  expectNear(body.velocity(), Vec3{2, 1, 0}.normalized() * 10, 1e-4f);
}

TEST(RigidbodyMotion, DragSlowsLikeCommonEngines) {
  PhysicsScene scene;
  GameObject* ball = scene.ball("Ball", {0, 0, 0});
  Rigidbody& body = PhysicsScene::body(ball);
  body.useGravity = false;
  body.drag = 2;
  body.setVelocity({10, 0, 0});
  scene.step(10);
  // Each step multiplies the speed by 0.96, leaving about 6.65 after ten. Exponential decay would
  // leave 6.70, which the tolerance rejects.
  EXPECT_NEAR(body.velocity().x, 10 * std::pow(1 - 2 * 0.02f, 10), 1e-3f);
}

TEST(RigidbodyMotion, DynamicBodiesDriveTheirTransformsAndChildren) {
  PhysicsScene scene;
  GameObject* ball = scene.ball("Ball", {0, 10, 0});
  GameObject* mark = scene.world.createObject("Mark", &ball->transform());
  mark->transform().setLocalPosition({0, 1, 0});
  scene.step(25);
  float y = ball->transform().position().y;
  // Updating velocity before position, as Bullet does, drops the ball 1.275 in 25 steps against
  // 1.226 by the formula. That uses nearly all of the 0.05 tolerance, so a longer fall needs a
  // wider one.
  EXPECT_NEAR(y, 10 - 0.5f * 9.81f * 0.25f, 0.05f);
  EXPECT_FLOAT_EQ(mark->transform().position().y, y + 1);
}

TEST(RigidbodyMotion, PlacingADynamicBodyByItsTransformMovesItAndKeepsItsVelocity) {
  PhysicsScene scene;
  GameObject* ball = scene.ball("Ball", {0, 0, 0});
  Rigidbody& body = PhysicsScene::body(ball);
  body.useGravity = false;
  body.setVelocity({1, 0, 0});
  // Moves the ball to x = 0.1 first, so that the 0.02 expected later proves the placement replaced
  // x and one step of motion was added.
  scene.step(5);
  ball->transform().setPosition({0, 20, 0});
  scene.step(1);
  expectNear(ball->transform().position(), {0.02f, 20, 0}, 1e-4f);
  expectNear(body.velocity(), {1, 0, 0}, 1e-4f);
}

TEST(RigidbodyMotion, KinematicBodyMovedByItsTransformPushesDynamicOnes) {
  PhysicsScene scene;
  GameObject* paddle = scene.box("Paddle", {-2, 0, 0}, {0.2f, 2, 2});
  paddle->addComponent<Rigidbody>()->isKinematic = true;
  paddle->addComponent<Mover>()->move = [](Transform& t) {
    // No velocity is set anywhere, only a new position, so the push has to come from the paddle's
    // movement. Its front face starts 1.65 from the ball and reaches it after about 17 of the 40
    // steps.
    t.setPosition(t.position() + Vec3{0.1f, 0, 0});
  };
  GameObject* ball = scene.ball("Ball", {0, 0, 0});
  PhysicsScene::body(ball).useGravity = false;
  scene.step(40);
  EXPECT_GT(PhysicsScene::body(ball).velocity().x, 4);  // the paddle moves at 5 units per second
  EXPECT_GT(ball->transform().position().x, paddle->transform().position().x);
}

TEST(RigidbodyMotion, RestingBodiesFallAsleepWithExactlyZeroVelocity) {
  PhysicsScene scene;
  scene.floor();
  GameObject* ball = scene.ball("Ball", {0, 0.5f, 0});
  Rigidbody& body = PhysicsScene::body(ball);
  // Asserted, because the exact zero below is only promised for a sleeping body. The limit of 600
  // steps is 12 s.
  ASSERT_TRUE(scene.stepUntil([&] { return body.isSleeping(); }, 600));
  EXPECT_EQ(body.velocity(), Vec3{});
  EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.02f);
  body.addForce({0, 3, 0}, ForceMode::VelocityChange);  // a push wakes it
  scene.step(1);
  EXPECT_FALSE(body.isSleeping());
  // One step of gravity leaves about 2.8 of the 3.
  EXPECT_GT(body.velocity().y, 2);
}

}  // namespace
}  // namespace varnok::physicstest
