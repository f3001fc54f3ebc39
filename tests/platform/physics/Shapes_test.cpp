// Collider shapes in a real Bullet world: each kind rests where its size says, scale applies,
// children join their parent's body, hollow shapes hold or let balls through as they should,
// and unusable sizes or masses are clamped instead of breaking anything.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/DebugLog.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/CupCollider.hpp"
#include "platform/physics/CylinderCollider.hpp"
#include "platform/physics/GoalCollider.hpp"
#include "platform/physics/HoleCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/RingCollider.hpp"
#include "platform/physics/PhysicsTestScene.hpp"

namespace varnok::physicstest {
namespace {

// Most tests here are tables: a row carries a function that builds or spoils an object, and the
// shared test body runs it in a fresh scene, steps the world and checks where things end up. The
// functions run before the first step, so the physics world first meets the shape with those
// fields already set; a later change goes through refresh(). Heights follow from the sizes, with
// 50 steps to the second, and an object without a Rigidbody serves as fixed scenery. Callback logs
// are used where it matters who touched whom.
struct RestCase {
  const char* name;
  std::function<void(GameObject&)> addCollider;
  float restingHeight;  // of the object's origin on a floor at y = 0
};

class RestingHeight : public ::testing::TestWithParam<RestCase> {};

TEST_P(RestingHeight, MatchesTheShape) {
  PhysicsScene scene;
  scene.floor();
  GameObject* body = scene.world.createObject("Body");
  // Starting 0.3 above the expected height keeps the fall short, about a quarter of a second, and
  // leaves the rest of the three seconds for settling.
  body->transform().setPosition({0, GetParam().restingHeight + 0.3f, 0});
  GetParam().addCollider(*body);
  body->addComponent<Rigidbody>();
  scene.step(150);
  EXPECT_NEAR(body->transform().position().y, GetParam().restingHeight, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RestingHeight,
    ::testing::Values(
        RestCase{"Box",
                 [](GameObject& o) {
                   // The size is the full extent, so the origin rests at half of 0.4.
                   o.addComponent<BoxCollider>()->size = {1, 0.4f, 1};
                 },
                 0.2f},
        RestCase{"Sphere", [](GameObject& o) { o.addComponent<SphereCollider>()->radius = 0.3f; },
                 0.3f},
        RestCase{"StandingCapsule",
                 [](GameObject& o) {
                   auto* c = o.addComponent<CapsuleCollider>();
                   c->radius = 0.2f;
                   // The height includes the round caps: 1.2 / 2 = 0.6. Counted without them, the
                   // capsule would rest at 0.6 + 0.2 = 0.8.
                   c->height = 1.2f;
                 },
                 0.6f},
        RestCase{"StandingCylinder",
                 [](GameObject& o) {
                   auto* c = o.addComponent<CylinderCollider>();
                   c->radius = 0.3f;
                   c->height = 0.8f;
                 },
                 0.4f},
        RestCase{"CylinderOnItsSide",
                 [](GameObject& o) {
                   auto* c = o.addComponent<CylinderCollider>();
                   c->radius = 0.3f;
                   c->height = 0.8f;
                   // Axis 2 is z, so the cylinder lies on its curved side and rests at its radius
                   // instead of half its height.
                   c->direction = 2;
                 },
                 0.3f},
        RestCase{"ConvexMeshOnARigidbody",
                 [](GameObject& o) {
                   auto* m = o.addComponent<MeshCollider>();
                   // Pushes the eight corners of a 1 x 0.5 x 1 block and no triangles: on a
                   // rigidbody the vertices alone must be enough to form the shape.
                   for (float x : {-0.5f, 0.5f})
                     for (float y : {-0.25f, 0.25f})
                       for (float z : {-0.5f, 0.5f}) m->vertices.push_back({x, y, z});
                 },
                 0.25f},
        RestCase{"BoxWithCentreOffset",
                 [](GameObject& o) {
                   auto* b = o.addComponent<BoxCollider>();
                   b->size = {1, 0.4f, 1};
                   // The box's underside is 0.5 - 0.2 = 0.3 above the origin, so the origin itself
                   // comes to rest below the floor.
                   b->center = {0, 0.5f, 0};
                 },
                 -0.3f},
        RestCase{"SphereOnAScaledObject",
                 [](GameObject& o) {
                   // A sphere cannot be stretched along one axis, so the largest scale applies to
                   // all of it: 0.2 x 3 = 0.6.
                   o.transform().setLocalScale({1, 3, 1});
                   o.addComponent<SphereCollider>()->radius = 0.2f;  // the largest axis scales it
                 },
                 0.6f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Shapes, ChildCollidersJoinTheParentsBody) {
  PhysicsScene scene;
  scene.floor();
  GameObject* bar = scene.world.createObject("Dumbbell");
  bar->transform().setPosition({0, 2, 0});
  for (float side : {-1.0f, 1.0f}) {
    GameObject* end = scene.world.createObject(side < 0 ? "Left" : "Right", &bar->transform());
    end->transform().setLocalPosition({side, 0, 0});
    // The ends get no Rigidbody of their own, which is what makes their colliders part of the
    // bar's body.
    end->addComponent<SphereCollider>()->radius = 0.2f;
  }
  bar->addComponent<Rigidbody>();
  CallbackLog& barLog = PhysicsScene::log(bar);
  // Child 0 is "Left", since the loop above starts with side -1.
  CallbackLog& leftLog = PhysicsScene::log(&bar->transform().child(0)->gameObject());
  scene.step(120);
  // One body: both ends rest on the floor, and the rigidbody's object hears of each end's contact.
  EXPECT_NEAR(bar->transform().position().y, 0.2f, 0.02f);
  // The two ends balance, so any sideways drift would mean one of them is missing or misplaced.
  EXPECT_NEAR(bar->transform().position().x, 0, 0.01f);
  ASSERT_EQ(scene.physics().rigidbodies().size(), 1u);
  // One contact for each end reaches the bar, while the left end's log below holds only its own.
  EXPECT_EQ(barLog.contacts.size(), 2u);
  EXPECT_EQ(leftLog.contactNames, std::vector<std::string>{"Floor"});
}

// One row of the hollow table: what to build, where a ball of radius 0.1 is let go, and the range
// its centre must end in. Tight ranges mean it was held, the wide one that it fell through.
struct HollowCase {
  const char* name;
  std::function<void(PhysicsScene&)> build;
  Vec3 drop;
  float lowest, highest;  // where the ball may be after three seconds
};

class HollowShapes : public ::testing::TestWithParam<HollowCase> {};

TEST_P(HollowShapes, HoldOrLetThrough) {
  PhysicsScene scene;
  GetParam().build(scene);
  GameObject* ball = scene.ball("Ball", GetParam().drop, 0.1f);
  scene.step(150);
  float y = ball->transform().position().y;
  EXPECT_GE(y, GetParam().lowest);
  EXPECT_LE(y, GetParam().highest);
}

// Creates and places the object but adds no collider; callers chain addComponent on the result.
// Without a Rigidbody it stays where it is put.
GameObject* withCollider(PhysicsScene& s, const char* name, Vec3 at) {
  GameObject* o = s.world.createObject(name);
  o->transform().setPosition(at);
  return o;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, HollowShapes,
    ::testing::Values(
        HollowCase{"BallDroppedIntoACupRestsOnItsBottom",
                   [](PhysicsScene& s) {
                     // The ball's centre settles near 0.15, which puts the upper face of the cup's
                     // bottom about 0.05 above the cup's origin.
                     withCollider(s, "Cup", {0, 0, 0})->addComponent<CupCollider>();
                   },
                   {0.1f, 2, 0},
                   0.14f,
                   0.16f},
        HollowCase{"BallDroppedThroughARingPasses",
                   [](PhysicsScene& s) {
                     auto* r = withCollider(s, "Rim", {0, 1, 0})->addComponent<RingCollider>();
                     r->radius = 0.3f;
                     // The free opening has a radius of 0.3 - 0.02 = 0.28, ample for the ball.
                     // Nothing lies below, so three seconds of falling take it to about -42,
                     // whereas a filled disc would hold it near 1.1.
                     r->tube = 0.02f;
                   },
                   {0, 2, 0},
                   -100,
                   -5},
        HollowCase{"BallOverAHoleFallsIntoItsPocket",
                   [](PhysicsScene& s) {
                     // Dropped over the centre, the ball ends with its middle at -0.2, so the
                     // pocket's floor is 0.3 below the plate.
                     withCollider(s, "Green", {0, 0, 0})->addComponent<HoleCollider>();
                   },
                   {0, 1, 0},
                   -0.21f,
                   -0.19f},
        HollowCase{"BallBesideAHoleRestsOnThePlate",
                   [](PhysicsScene& s) {
                     // The same shape, but the drop point is about 0.76 from the centre, clear of
                     // the opening, so the ball rests at its own radius on a plate whose top is at
                     // y = 0.
                     withCollider(s, "Green", {0, 0, 0})->addComponent<HoleCollider>();
                   },
                   {0.7f, 1, 0.3f},
                   0.09f,
                   0.11f},
        HollowCase{"BallOnAStaticMeshRestsOnIt",
                   [](PhysicsScene& s) {
                     auto* m = withCollider(s, "Ramp", {0, 0, 0})->addComponent<MeshCollider>();
                     m->vertices = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
                     // The two triangles share the diagonal from corner 0 to corner 2. The ball
                     // comes down at the middle of the square, right on that seam, which must hold
                     // as well as the faces.
                     m->triangles = {0, 2, 1, 0, 3, 2};
                   },
                   {0, 1, 0},
                   0.09f,
                   0.11f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Shapes, BallDroppedOnARingsTubeHitsTheRim) {
  PhysicsScene scene;
  GameObject* rim = withCollider(scene, "Rim", {0, 1, 0});
  rim->addComponent<RingCollider>()->radius = 0.3f;
  CallbackLog& rimLog = PhysicsScene::log(rim);
  // The ball comes down about 0.324 from the ring's axis. That is within its own radius of the
  // tube at 0.3, so it cannot pass through the opening untouched.
  scene.ball("Ball", {0.32f, 2, 0.05f}, 0.1f);
  scene.step(60);
  EXPECT_EQ(rimLog.contactNames, std::vector<std::string>{"Ball"});
}

TEST(Shapes, GoalNetStopsABallShotIntoTheMouth) {
  PhysicsScene scene;
  GameObject* goal = withCollider(scene, "Goal", {0, 0, 0});
  goal->addComponent<GoalCollider>();
  CallbackLog& goalLog = PhysicsScene::log(goal);
  GameObject* ball = scene.ball("Ball", {0, 1, 3}, 0.11f);
  Rigidbody& body = PhysicsScene::body(ball);
  // Without gravity the ball keeps its height of 1 and flies straight at the net.
  body.useGravity = false;
  body.setVelocity({0, 0, -8});
  scene.step(60);
  EXPECT_LT(ball->transform().position().z, 0);
  // Unhindered, the ball would be at 3 - 8 x 1.2 = -6.6 by now, so staying above -1.02 shows that
  // the net held it.
  EXPECT_GT(ball->transform().position().z, -1.02f);
  EXPECT_EQ(goalLog.contactNames, std::vector<std::string>{"Ball"});
}

TEST(Shapes, RefreshRebuildsAfterAFieldChange) {
  PhysicsScene scene;
  scene.floor();
  GameObject* ball = scene.ball("Ball", {0, 1, 0}, 0.2f);
  scene.step(100);
  EXPECT_NEAR(ball->transform().position().y, 0.2f, 0.02f);
  auto* sphere = ball->getComponent<SphereCollider>();
  sphere->radius = 0.5f;
  // Setting the field is not enough; refresh() makes the physics world take the new radius. The
  // ball rests at 0.2, so the larger sphere starts 0.3 deep in the floor and must be pushed up to
  // 0.5, even if it had gone to sleep.
  sphere->refresh();
  scene.step(100);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
}

// One row of the bad input table. The function receives a ball that already has a SphereCollider
// and a Rigidbody, and runs before the first step.
struct BadInputCase {
  const char* name;
  std::function<void(GameObject&)> spoil;
};

class UnusableValues : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(UnusableValues, AreClampedAndTheBodyStillFalls) {
  // This switch outlives the test, so it is turned back on below before anything is checked. An
  // ASSERT placed in between could return early and leave later tests silent.
  setDebugLogToStderr(false);
  PhysicsScene scene;
  GameObject* ball = scene.ball("Ball", {0, 5, 0});
  GetParam().spoil(*ball);
  scene.step(20);
  setDebugLogToStderr(true);
  float y = ball->transform().position().y;
  // Checked separately because negative infinity would pass the comparison below.
  EXPECT_TRUE(std::isfinite(y));
  // A normal fall of 20 steps covers about 0.8, so a body that became static or stuck would still
  // be at 5 and fail.
  EXPECT_LT(y, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, UnusableValues,
    ::testing::Values(
        BadInputCase{"ZeroMass", [](GameObject& o) { o.getComponent<Rigidbody>()->mass = 0; }},
        BadInputCase{"NegativeMass", [](GameObject& o) { o.getComponent<Rigidbody>()->mass = -3; }},
        BadInputCase{"MassNotANumber",
                     [](GameObject& o) { o.getComponent<Rigidbody>()->mass = std::nanf(""); }},
        BadInputCase{"ZeroRadius",
                     [](GameObject& o) { o.getComponent<SphereCollider>()->radius = 0; }},
        BadInputCase{"NegativeBox",
                     [](GameObject& o) {
                       // The ball keeps its sphere, so the bad box is a second shape on the same
                       // body and must not spoil the first.
                       o.addComponent<BoxCollider>()->size = {-1, 0, 2};
                     }},
        BadInputCase{"CapsuleAxisOutOfRange",
                     [](GameObject& o) { o.addComponent<CapsuleCollider>()->direction = 7; }},
        BadInputCase{"RingWithNoSegments",
                     [](GameObject& o) { o.addComponent<RingCollider>()->segments = 0; }},
        BadInputCase{"MeshWithBadIndices",
                     [](GameObject& o) {
                       auto* m = o.addComponent<MeshCollider>();
                       m->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
                       // Index 9 is beyond the three vertices, and the final 2 is left over
                       // without making a whole triangle.
                       m->triangles = {0, 1, 9, 2};
                     }},
        BadInputCase{"EmptyMesh", [](GameObject& o) { o.addComponent<MeshCollider>(); }},
        BadInputCase{"ForceNotANumber",
                     [](GameObject& o) {
                       // Added to the velocity, this would turn every later position into
                       // not-a-number as well.
                       o.getComponent<Rigidbody>()->addForce({std::nanf(""), 0, 0});
                     }},
        BadInputCase{"MovedToNotANumber",
                     [](GameObject& o) {
                       o.addComponent<Mover>()->move = [](Transform& t) {
                         // The condition holds only at the start of the fall. Once the ball is
                         // below 4.9, after about seven steps of normal falling, it is left alone.
                         if (t.position().y > 4.9f) t.setPosition({std::nanf(""), 0, 0});
                       };
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Shapes, StaticMeshWithBadIndicesKeepsItsGoodTriangles) {
  setDebugLogToStderr(false);
  PhysicsScene scene;
  auto* mesh = withCollider(scene, "Ramp", {0, 0, 0})->addComponent<MeshCollider>();
  mesh->vertices = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
  // The first six indices are the two good triangles of the square. The next three point past its
  // four vertices, and the last one is left over.
  mesh->triangles = {0, 2, 1, 0, 3, 2, 0, 1, 42, 5};
  GameObject* ball = scene.ball("Ball", {0, 1, 0}, 0.1f);
  scene.step(100);
  setDebugLogToStderr(true);
  // Had the whole mesh been rejected, two seconds of falling would have taken the ball to about
  // -19.
  EXPECT_NEAR(ball->transform().position().y, 0.1f, 0.01f);
}

}  // namespace
}  // namespace varnok::physicstest
