// Contacts with a real Bullet world: one enter per meeting, sent to both objects, carrying the
// speed at which they met (before the solver answered), and bounces that average materials.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/PhysicsTestScene.hpp"

namespace varnok::physicstest {
namespace {

// The impact, resting and bounce tests each send a ball towards something in a fresh PhysicsScene,
// step it in 0.02 s frames and read what a CallbackLog recorded. The impact cases differ in which
// side moves, yet all close at 10.5, so one set of expectations serves them. The bounce cases
// compare the ball's speed just before landing with its best upward speed afterwards. A log hears
// only what happens once it is attached, so it must be on the object before the meeting.
struct ImpactCase {
  const char* name;
  std::function<GameObject*(PhysicsScene&)> build;  // returns the object the ball should meet
};

class ImpactSpeed : public ::testing::TestWithParam<ImpactCase> {};

TEST_P(ImpactSpeed, IsTheRelativeSpeedBeforeTheSolver) {
  PhysicsScene scene;
  GameObject* ball = scene.ball("Ball", {0, 0, 0});
  PhysicsScene::body(ball).useGravity = false;
  // Half of the closing speed of 10.5. The build function runs after this and may replace it: the
  // wall case doubles it, the paddle case sets it to zero.
  PhysicsScene::body(ball).setVelocity({0, 0, -5.25f});
  GameObject* other = GetParam().build(scene);
  CallbackLog& ballLog = PhysicsScene::log(ball);
  CallbackLog& otherLog = PhysicsScene::log(other);
  scene.step(60);

  ASSERT_EQ(ballLog.contacts.size(), 1u);
  ASSERT_EQ(otherLog.contacts.size(), 1u);
  EXPECT_NEAR(ballLog.contacts[0].relativeSpeed, 10.5f, 0.1f);
  // Exact equality on purpose: both objects must be told the same number, not two separate
  // estimates.
  EXPECT_EQ(ballLog.contacts[0].relativeSpeed, otherLog.contacts[0].relativeSpeed);
  EXPECT_EQ(ballLog.contactNames[0], other->name());
  EXPECT_EQ(otherLog.contactNames[0], "Ball");
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, ImpactSpeed,
    ::testing::Values(
        ImpactCase{"BallMovingTwiceAsFastIntoAStaticWall",
                   [](PhysicsScene& s) {
                     PhysicsScene::body(s.world.find("Ball")).setVelocity({0, 0, -10.5f});
                     return s.box("Wall", {0, 0, -3}, {4, 4, 0.5f});
                   }},
        ImpactCase{"TwoBallsMeetingHeadOn",
                   [](PhysicsScene& s) {
                     GameObject* other = s.ball("Other", {0, 0, -3});
                     PhysicsScene::body(other).useGravity = false;
                     PhysicsScene::body(other).setVelocity({0, 0, 5.25f});
                     return other;
                   }},
        ImpactCase{"KinematicPaddleMovedByItsTransform",
                   [](PhysicsScene& s) {
                     PhysicsScene::body(s.world.find("Ball")).setVelocity({0, 0, 0});
                     GameObject* paddle = s.box("Paddle", {0, 0, -3}, {2, 2, 0.2f});
                     paddle->addComponent<Rigidbody>()->isKinematic = true;
                     // No velocity is ever set on the paddle; its speed has to come from its
                     // displacement, 0.21 per 0.02 s step, which is 10.5. From z = -3 it takes 20
                     // steps to pass z = 1 and stop.
                     paddle->addComponent<Mover>()->move = [](Transform& t) {
                       if (t.position().z < 1)
                         t.setPosition(t.position() + Vec3{0, 0, 10.5f * 0.02f});
                     };
                     return paddle;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Contacts, RestingOnTheFloorIsOneContact) {
  PhysicsScene scene;
  GameObject* floor = scene.floor();
  // The ball's underside starts 0.05 above the floor, so the meeting happens during the run; the
  // long rest that follows must add no second contact.
  GameObject* ball = scene.ball("Ball", {0, 0.3f, 0});
  CallbackLog& ballLog = PhysicsScene::log(ball);
  CallbackLog& floorLog = PhysicsScene::log(floor);
  scene.step(200);
  ASSERT_EQ(ballLog.contacts.size(), 1u);
  EXPECT_EQ(floorLog.contactNames, std::vector<std::string>{"Ball"});
  Vec3 point = ballLog.contacts[0].point;
  EXPECT_NEAR(point.y, 0, 0.02f);  // on the floor's top, under the ball
  EXPECT_NEAR(point.x, 0, 1e-3f);
}

struct BounceCase {
  float ball, floor, kept;  // bounciness of each, share of the speed kept
};

class Bounciness : public ::testing::TestWithParam<BounceCase> {};

// The ball's underside falls 1.75, landing at about 5.9 after some 30 of the 60 steps. Even a full
// bounce stays in the air for the remaining steps, so a single landing is measured.
TEST_P(Bounciness, AveragesTheTwoMaterials) {
  PhysicsScene scene;
  GameObject* floor = scene.floor();
  floor->getComponent<BoxCollider>()->bounciness = GetParam().floor;
  GameObject* ball = scene.ball("Ball", {0, 2, 0});
  ball->getComponent<SphereCollider>()->bounciness = GetParam().ball;
  float impact = 0, rebound = 0;
  for (int i = 0; i < 60; ++i) {
    scene.step();
    float vy = PhysicsScene::body(ball).velocity().y;
    // Until a contact is logged, each step overwrites impact, leaving the last falling speed. From
    // the contact step on, the maximum is kept because gravity slows the rising ball. The first
    // call also attaches the log, well before landing.
    if (PhysicsScene::log(ball).contacts.empty()) impact = -vy;
    else rebound = std::max(rebound, vy);
  }
  // Stops a ball that never fell from reaching the division below.
  ASSERT_GT(impact, 5);
  EXPECT_NEAR(rebound / impact, GetParam().kept, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Contacts, Bounciness,
                         ::testing::Values(BounceCase{0, 0, 0}, BounceCase{1, 1, 1},
                                           BounceCase{1, 0, 0.5f}, BounceCase{0.6f, 0.2f, 0.4f}));

TEST(Contacts, ContactsAreNotReportedBetweenStaticThings) {
  PhysicsScene scene;
  GameObject* a = scene.box("A", {0, 0, 0}, {1, 1, 1});
  scene.box("B", {0.5f, 0, 0}, {1, 1, 1});
  scene.step(3);
  EXPECT_TRUE(PhysicsScene::log(a).lines.empty());
}

}  // namespace
}  // namespace varnok::physicstest
