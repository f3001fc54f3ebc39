// Sphere overlap queries and the dump's list of bodies, against a real Bullet world.
#include <gtest/gtest.h>

#include "platform/base/DebugLog.hpp"
#include "platform/physics/BodiesDump.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/RingCollider.hpp"
#include "platform/physics/PhysicsTestScene.hpp"

namespace varnok::physicstest {
namespace {

// Checks which colliders a sphere query returns, and in which order, by turning the result into
// object names, then checks the JSON list of rigidbodies. The query tests share a fixture whose
// objects sit at chosen distances from the origin, and run no frame, so the query itself must pick
// up new, moved and destroyed objects. The dump test steps once so that gravity shows in a
// velocity.
std::vector<std::string> names(const std::vector<Collider*>& found) {
  std::vector<std::string> list;
  for (Collider* c : found) list.push_back(c->gameObject().name());
  return list;
}

class OverlapSphere : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.box("Crate", {3, 0, 0}, {1, 1, 1});
    scene.box("Zone", {0, 0, 2}, {1, 1, 1}, true);
    scene.ball("Ball", {0, 0.6f, 0});
    GameObject* hoop = scene.world.createObject("Hoop");
    hoop->transform().setPosition({-1.5f, 0, 0});
    hoop->addComponent<RingCollider>()->radius = 0.5f;
    scene.box("FarAway", {30, 0, 0}, {1, 1, 1});
  }
  PhysicsScene scene;
};

TEST_F(OverlapSphere, FindsCollidersReachingIntoTheSphereInCreationOrder) {
  // Nothing has stepped yet: the query brings the bodies up to date itself.
  EXPECT_EQ(names(Physics::overlapSphere(scene.world, {0, 0, 0}, 2.6f)),
            (std::vector<std::string>{"Crate", "Zone", "Ball", "Hoop"}));
  // The last argument leaves out triggers, so only Zone drops from the list.
  EXPECT_EQ(names(Physics::overlapSphere(scene.world, {0, 0, 0}, 2.6f, false)),
            (std::vector<std::string>{"Crate", "Ball", "Hoop"}));
  // The nearest surface is the Ball's underside at y = 0.35.
  EXPECT_EQ(names(Physics::overlapSphere(scene.world, {0, 0, 0}, 0.2f)),
            std::vector<std::string>{});
  // The hole in the middle of the ring is empty; its tube is not.
  EXPECT_EQ(names(Physics::overlapSphere(scene.world, {-1.5f, 0, 0}, 0.3f)),
            std::vector<std::string>{});
  EXPECT_EQ(names(Physics::overlapSphere(scene.world, {-1, 0, 0}, 0.1f)),
            std::vector<std::string>{"Hoop"});
}

TEST_F(OverlapSphere, FollowsObjectsMovedByTheirTransforms) {
  // The Crate now spans z from -1 to 0, so its face passes through the query's centre, while its
  // old place near x = 3 is far out of reach.
  scene.world.find("Crate")->transform().setPosition({0, 0, -0.5f});
  EXPECT_EQ(names(Physics::overlapSphere(scene.world, {0, 0, -1}, 0.1f)),
            std::vector<std::string>{"Crate"});
}

TEST_F(OverlapSphere, SkipsObjectsBeingDestroyedAndRefusesBadRadii) {
  scene.world.destroy(scene.world.find("Crate"));
  EXPECT_EQ(names(Physics::overlapSphere(scene.world, {3, 0, 0}, 0.2f)),
            std::vector<std::string>{});
  setDebugLogToStderr(false);
  EXPECT_TRUE(Physics::overlapSphere(scene.world, {0, 0, 0}, -1).empty());
  // NaN needs its own case because it compares false with everything, so a plain check for a
  // negative radius would let it through.
  EXPECT_TRUE(Physics::overlapSphere(scene.world, {0, 0, 0}, std::nanf("")).empty());
  setDebugLogToStderr(true);
  // Zero is a valid radius: it asks what lies at a single point, here the Ball's centre.
  EXPECT_EQ(names(Physics::overlapSphere(scene.world, {0, 0.6f, 0}, 0)),
            std::vector<std::string>{"Ball"});
}

TEST(OverlapSphereWithoutPhysics, FindsNothingAndCreatesNoPhysicsWorld) {
  World world;
  EXPECT_TRUE(Physics::overlapSphere(world, {0, 0, 0}, 100).empty());
  // findSystem is used for the check because asking through system, as PhysicsScene does, could
  // itself bring the world into being.
  EXPECT_EQ(world.findSystem<PhysicsWorld>(), nullptr);
}

TEST(BodiesDump, ListsActiveRigidbodiesInHierarchyOrder) {
  PhysicsScene scene;
  GameObject* holder = scene.world.createObject("Holder");
  scene.ball("Falling", {0, 5, 0});
  GameObject* held = scene.ball("Held", {1, 2, 3});
  // Held was created after Falling, but its parent Holder comes before Falling, so it must be
  // listed first.
  held->transform().setParent(&holder->transform());
  PhysicsScene::body(held).setKinematic(true);
  scene.ball("Hidden", {0, 0, 0})->setActive(false);
  scene.box("Wall", {0, 0, 0}, {1, 1, 1});
  scene.step(1);

  nlohmann::ordered_json bodies = bodiesJson(scene.world);
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[0].dump(),
            R"({"name":"Held","pos":[1.0,2.0,3.0],"vel":[0.0,0.0,0.0],"kinematic":true})");
  EXPECT_EQ(bodies[1]["name"], "Falling");
  // One step of gravity: 9.81 * 0.02 = 0.1962. The exact match needs the dump to write a rounded
  // decimal, as a float widened to double would differ.
  EXPECT_EQ(bodies[1]["vel"][1], -0.1962);
  EXPECT_EQ(bodies[1]["kinematic"], false);
}

}  // namespace
}  // namespace varnok::physicstest
