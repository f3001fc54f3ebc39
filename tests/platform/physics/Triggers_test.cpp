// Trigger volumes with a real Bullet world: one enter, a stay on every step of the overlap,
// one leave; nothing at all for bodies that are destroyed or deactivated inside.
#include <gtest/gtest.h>

#include "platform/base/DebugLog.hpp"
#include "platform/physics/CupCollider.hpp"
#include "platform/physics/PhysicsTestScene.hpp"

namespace varnok::physicstest {
namespace {

int stepOf(const std::string& line) { return std::stoi(line.substr(0, line.find(' '))); }

TEST(Triggers, BallDroppedThroughGetsOneEnterAStayEveryStepInsideAndOneLeave) {
  PhysicsScene scene;
  GameObject* zone = scene.box("Zone", {0, 0, 0}, {2, 1, 2}, true);
  GameObject* ball = scene.ball("Ball", {0, 3, 0});
  CallbackLog& zoneLog = PhysicsScene::log(zone);
  CallbackLog& ballLog = PhysicsScene::log(ball);

  ASSERT_TRUE(scene.stepUntil([&] { return ball->transform().position().y < -3; }));

  const auto& lines = zoneLog.lines;
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.front().substr(lines.front().find(' ')), " enter Ball");
  EXPECT_EQ(lines.back().substr(lines.back().find(' ')), " exit Ball");
  EXPECT_EQ(zoneLog.count("enter"), 1);
  EXPECT_EQ(zoneLog.count("exit"), 1);
  // Stays run on every step from the enter up to the step before the leave.
  int enterStep = stepOf(lines.front()), exitStep = stepOf(lines.back());
  EXPECT_EQ(zoneLog.count("stay"), exitStep - enterStep);
  for (size_t i = 1; i + 1 < lines.size(); ++i)
    EXPECT_EQ(lines[i], std::to_string(enterStep + static_cast<int>(i) - 1) + " stay Ball");
  // The ball hears the same story about the zone.
  ASSERT_EQ(ballLog.lines.size(), lines.size());
  EXPECT_EQ(ballLog.lines.front(), std::to_string(enterStep) + " enter Zone");
  EXPECT_EQ(ballLog.lines.back(), std::to_string(exitStep) + " exit Zone");
  EXPECT_TRUE(zoneLog.contacts.empty()) << "a trigger never collides";
}

// A stay zone counts a ball once it lies still: its velocity must then read exactly zero while
// the stays go on, also after the ball has fallen asleep.
TEST(Triggers, BallComingToRestInACupKeepsStayingWithZeroVelocity) {
  PhysicsScene scene;
  GameObject* cup = scene.world.createObject("Cup");
  cup->addComponent<CupCollider>();
  GameObject* zone = scene.box("Zone", {0, 0.2f, 0}, {0.9f, 0.3f, 0.9f}, true);
  GameObject* ball = scene.ball("Ball", {0.2f, 1.5f, 0.1f}, 0.1f);
  Rigidbody& body = PhysicsScene::body(ball);
  CallbackLog& zoneLog = PhysicsScene::log(zone);
  int stillStays = 0;
  for (int i = 0; i < 400; ++i) {
    scene.step();
    bool stayedNow =
        !zoneLog.lines.empty() &&
        zoneLog.lines.back() == std::to_string(scene.world.frameCount()) + " stay Ball";
    Vec3 v = body.velocity();
    if (stayedNow && Vec3::dot(v, v) < 1e-10f) ++stillStays;
  }
  EXPECT_TRUE(body.isSleeping());
  EXPECT_GT(stillStays, 50);
  EXPECT_EQ(zoneLog.count("exit"), 0);
}

TEST(Triggers, TriggersDoNotStopBodies) {
  PhysicsScene scene;
  scene.box("Zone", {0, 0, 0}, {4, 1, 4}, true);
  GameObject* ball = scene.ball("Ball", {0, 2, 0});
  scene.step(50);
  EXPECT_LT(ball->transform().position().y, -0.5f);
}

struct LeavingCase {
  const char* name;
  std::function<void(PhysicsScene&, GameObject* ball, GameObject* zone)> leave;
};

class LeavingInside : public ::testing::TestWithParam<LeavingCase> {};

TEST_P(LeavingInside, NoLeaveAndNoMoreStays) {
  PhysicsScene scene;
  GameObject* zone = scene.box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  GameObject* ball = scene.ball("Ball", {0, 0, 0});
  PhysicsScene::body(ball).useGravity = false;
  CallbackLog& zoneLog = PhysicsScene::log(zone);
  scene.step(3);
  ASSERT_EQ(zoneLog.count("enter"), 1);

  GetParam().leave(scene, ball, zone);
  size_t before = zoneLog.lines.size();
  scene.step(10);
  EXPECT_EQ(zoneLog.lines.size(), before) << zoneLog.lines.back();
  EXPECT_EQ(zoneLog.count("exit"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, LeavingInside,
    ::testing::Values(LeavingCase{"BallDestroyed", [](PhysicsScene& s, GameObject* b,
                                                      GameObject*) { s.world.destroy(b); }},
                      LeavingCase{"BallDeactivated", [](PhysicsScene&, GameObject* b,
                                                        GameObject*) { b->setActive(false); }},
                      LeavingCase{"BallParentDestroyed",
                                  [](PhysicsScene& s, GameObject* b, GameObject*) {
                                    GameObject* holder = s.world.createObject("Holder");
                                    b->transform().setParent(&holder->transform());
                                    s.world.destroy(holder);
                                  }},
                      LeavingCase{"ZoneDeactivated", [](PhysicsScene&, GameObject*,
                                                        GameObject* z) { z->setActive(false); }},
                      LeavingCase{"BallColliderDisabled",
                                  [](PhysicsScene&, GameObject* b, GameObject*) {
                                    b->getComponent<SphereCollider>()->setEnabled(false);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// The world frees a destroyed object at the end of the frame; within the step nothing more
// reaches it, and nothing more is said about it.
TEST(Triggers, BallDestroyedByTheEnterCallbackHearsNothingMore) {
  PhysicsScene scene;
  GameObject* zone = scene.box("Zone", {0, 0, 0}, {2, 1, 2}, true);
  GameObject* ball = scene.ball("Ball", {0, 2, 0});
  CallbackLog& zoneLog = PhysicsScene::log(zone);
  CallbackLog& ballLog = PhysicsScene::log(ball);
  zoneLog.onEnter = [&](GameObject& other) { scene.world.destroy(&other); };
  scene.step(60);
  ASSERT_EQ(zoneLog.lines.size(), 1u);
  EXPECT_NE(zoneLog.lines[0].find("enter Ball"), std::string::npos);
  EXPECT_EQ(scene.world.find("Ball"), nullptr);
  (void)ballLog;  // freed with the ball: it must not have been told anything after the enter
}

TEST(Triggers, ReenteringAfterReactivationEntersAgain) {
  PhysicsScene scene;
  GameObject* zone = scene.box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  GameObject* ball = scene.ball("Ball", {0, 0, 0});
  PhysicsScene::body(ball).useGravity = false;
  CallbackLog& zoneLog = PhysicsScene::log(zone);
  scene.step(2);
  ball->setActive(false);
  scene.step(2);
  ball->setActive(true);
  scene.step(2);
  EXPECT_EQ(zoneLog.count("enter"), 2);
  EXPECT_EQ(zoneLog.count("exit"), 0);
}

TEST(Triggers, StaticCollidersDoNotWakeStaticTriggers) {
  PhysicsScene scene;
  GameObject* zone = scene.box("Zone", {0, 0, 0}, {2, 2, 2}, true);
  scene.box("Wall", {0, 0, 0}, {1, 1, 1});
  scene.step(5);
  EXPECT_TRUE(PhysicsScene::log(zone).lines.empty());
}

TEST(Triggers, KinematicBodiesAndMovedTriggersAreSeen) {
  PhysicsScene scene;
  GameObject* zone = scene.box("Zone", {5, 0, 0}, {1, 1, 1}, true);
  GameObject* ball = scene.ball("Ball", {0, 0, 0});
  PhysicsScene::body(ball).setKinematic(true);
  CallbackLog& zoneLog = PhysicsScene::log(zone);
  scene.step(3);
  EXPECT_TRUE(zoneLog.lines.empty());
  zone->transform().setPosition({0, 0, 0});  // a static trigger moved by its transform
  scene.step(1);
  EXPECT_EQ(zoneLog.count("enter"), 1);
  ball->transform().setPosition({0, 5, 0});  // a kinematic body moved by its transform
  scene.step(1);
  EXPECT_EQ(zoneLog.count("exit"), 1);
}

TEST(Triggers, TriggerOnAChildOfARigidbodyMovesWithItAndTellsTheBody) {
  PhysicsScene scene;
  GameObject* ball = scene.ball("Ball", {0, 3, 0});
  GameObject* sensor =
      scene.box("Sensor", {0, 2.75f, 0}, {0.2f, 0.2f, 0.2f}, true);  // under the ball
  sensor->transform().setParent(&ball->transform());
  GameObject* wall = scene.box("Ledge", {0, 0, 0}, {2, 0.2f, 2});
  CallbackLog& ballLog = PhysicsScene::log(ball);
  CallbackLog& sensorLog = PhysicsScene::log(sensor);
  CallbackLog& ledgeLog = PhysicsScene::log(wall);
  scene.step(80);
  // The sensor never reports the ball that carries it; the ledge is reported to both.
  ASSERT_EQ(sensorLog.count("enter"), 1);
  EXPECT_NE(sensorLog.lines.front().find("enter Ledge"), std::string::npos);
  EXPECT_EQ(ballLog.count("enter"), 1);
  ASSERT_EQ(ledgeLog.count("enter"), 1);
  EXPECT_NE(ledgeLog.lines.front().find("enter Sensor"), std::string::npos);
}

}  // namespace
}  // namespace varnok::physicstest
