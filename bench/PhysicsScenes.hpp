// The scene of the physics benchmarks, built twice: once on bare Bullet configured as our layer
// configures it, once as scene objects and components stepped through our physics world. Both
// hold a walled pit, 50 balls and crates dropped in a grid, and 10 trigger boxes they fall through.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace varnok::physicsbench {

// Constants and placement functions describe the pit, the zones and the falling bodies once, and
// both scene classes build from them in the same order: walls, zones, then bodies. The constructor
// does the whole set-up; after that step() advances the scene by kStep seconds, and kEpisodeSteps
// calls make one episode. Nothing is random, so a fresh scene starts from the same placement each
// time. A change to one scene's set-up needs its match in the other, or their step costs can no
// longer be compared.
constexpr float kStep = 0.02f;
constexpr int kEpisodeSteps = 300;  // six seconds: bodies fall, pass the triggers, pile up, settle
// Two layers of 25 in bodyStart's grid. The label in physics_bench.cpp spells out 50 and 10, so
// changing this or kTriggers means changing that text too.
constexpr int kBodies = 50;
constexpr int kTriggers = 10;

struct BoxPlacement {
  btVector3 centre, half;
};
// The floor's top is at y = 0 and the walls' inner faces are 3.2 - 0.2 = 3 from the middle. Each
// wall reaches 3.4 along its length, level with its neighbours' outer faces, which closes the
// corners.
inline std::vector<BoxPlacement> pitWalls() {
  return {{{0, -0.5f, 0}, {10, 0.5f, 10}},
          {{-3.2f, 2, 0}, {0.2f, 2, 3.4f}},
          {{3.2f, 2, 0}, {0.2f, 2, 3.4f}},
          {{0, 2, -3.2f}, {3.4f, 2, 0.2f}},
          {{0, 2, 3.2f}, {3.4f, 2, 0.2f}}};
}
// The integer divisions pick row and layer: body 37 has column 2, row 7 % 5 = 2 and layer 1, so it
// starts at (0, 2.5 + 1.5 + 0.3, 0) = (0, 4.3, 0).
inline btVector3 bodyStart(int i) {
  return {static_cast<float>(i % 5) * 1.1f - 2.2f,
          2.5f + static_cast<float>(i / 25) * 1.5f + static_cast<float>(i % 3) * 0.3f,
          static_cast<float>((i / 5) % 5) * 1.1f - 2.2f};
}
inline bool isBall(int i) { return i % 2 == 0; }
// Two rows of five, at heights 0.4 and 1.6. The upper row's top is 1.85, below the lowest body's
// underside at 2.25, so no body starts inside a zone.
inline BoxPlacement triggerBox(int i) {
  return {{static_cast<float>(i % 5) * 1.2f - 2.4f, 0.4f + static_cast<float>(i / 5) * 1.2f,
           (i % 2 ? 1.0f : -1.0f)},
          {0.5f, 0.25f, 0.5f}};
}
constexpr float kBallRadius = 0.25f;
inline const btVector3 kCrateHalf(0.2f, 0.2f, 0.2f);
constexpr float kBounciness = 0.4f;
constexpr float kFriction = 0.6f;

// Bullet by default multiplies the two values: 0.6 against 0.6 would give a friction of 0.36,
// where the mean keeps 0.6.
inline btScalar average(const btCollisionObject* a, const btCollisionObject* b, bool friction) {
  return friction ? (a->getFriction() + b->getFriction()) * 0.5f
                  : (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Bare Bullet, configured as our layer configures it, with nothing on top.
class BareScene {
 public:
  BareScene()
      : dispatcher_(&configuration_),
        world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    // These callbacks are Bullet globals, not part of this world: they stay set after the scene is
    // gone and apply to every Bullet world in the process.
    gCalculateCombinedFrictionCallback =
        [](const btCollisionObject* a, const btCollisionObject* b) { return average(a, b, true); };
    gCalculateCombinedRestitutionCallback =
        [](const btCollisionObject* a, const btCollisionObject* b) { return average(a, b, false); };
    world_.setGravity(btVector3(0, -9.81f, 0));
    for (const BoxPlacement& wall : pitWalls())
      addStatic(std::make_unique<btBoxShape>(wall.half), wall.centre, false);
    for (int i = 0; i < kTriggers; ++i)
      addStatic(std::make_unique<btBoxShape>(triggerBox(i).half), triggerBox(i).centre, true);
    for (int i = 0; i < kBodies; ++i) addDynamic(i);
  }
  // bodies_ is destroyed before world_, so the bodies must leave the world here or it would be
  // left with dangling pointers.
  ~BareScene() {
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
  }
  // Zero substeps makes Bullet take exactly one step of kStep, with no time carried over between
  // calls.
  void step() { world_.stepSimulation(kStep, 0, kStep); }

 private:
  void addStatic(std::unique_ptr<btCollisionShape> shape, btVector3 at, bool trigger) {
    auto body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape.get()));
    // Placed before addRigidBody, which computes the body's broadphase bounds from this transform.
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    body->setFriction(kFriction);
    if (trigger)
      body->setCollisionFlags(body->getCollisionFlags() |
                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
    else body->setRestitution(kBounciness);
    world_.addRigidBody(body.get());
    keep(std::move(shape), std::move(body));
  }
  void addDynamic(int i) {
    std::unique_ptr<btCollisionShape> shape;
    if (isBall(i)) shape = std::make_unique<btSphereShape>(kBallRadius);
    else shape = std::make_unique<btBoxShape>(kCrateHalf);
    btVector3 inertia;
    shape->calculateLocalInertia(1, inertia);
    auto body = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(1, nullptr, shape.get(), inertia));
    body->setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(), bodyStart(i)));
    body->setFriction(kFriction);
    body->setRestitution(kBounciness);
    // Bullet scales angular velocity by (1 - damping)^dt each step. This damping, about 0.049,
    // makes that factor exactly 1 - 0.05 * 0.02 = 0.999 per step.
    body->setDamping(0, 1 - std::pow(1 - 0.05f * kStep, 1 / kStep));
    body->setSleepingThresholds(0.1f, 0.1f);
    world_.addRigidBody(body.get());
    keep(std::move(shape), std::move(body));
  }
  void keep(std::unique_ptr<btCollisionShape> shape, std::unique_ptr<btRigidBody> body) {
    shapes_.push_back(std::move(shape));
    bodies_.push_back(std::move(body));
  }

  // Declaration order matters: world_ holds pointers to the four members above it, and shapes_
  // must outlive the bodies that point into it.
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

// Counts what a game trigger would look at, so callbacks are delivered for real.
class ZoneCounter : public Component {
 public:
  long events = 0;
  void OnTriggerEnter(GameObject&) override { ++events; }
  void OnTriggerStay(GameObject&) override { ++events; }
  void OnTriggerExit(GameObject&) override { ++events; }
};

// The same scene as scene objects and components, stepped through the physics world.
class LayerScene {
 public:
  // physics_ is fetched from world_, so world_ must stay declared first.
  LayerScene() : world_(WorldSettings{1.0, kStep}), physics_(world_.system<PhysicsWorld>()) {
    for (const BoxPlacement& wall : pitWalls()) addBox("Wall", wall, false);
    for (int i = 0; i < kTriggers; ++i)
      addBox("Zone", triggerBox(i), true)->addComponent<ZoneCounter>();
    for (int i = 0; i < kBodies; ++i) addDynamic(i);
  }
  // Calls the physics system directly instead of running a world frame, so only the physics step
  // is measured.
  void step() { physics_.onPhysicsStep(world_, kStep); }

 private:
  GameObject* addBox(const char* name, const BoxPlacement& shape, bool trigger) {
    GameObject* o = world_.createObject(name);
    o->transform().setPosition({shape.centre.x(), shape.centre.y(), shape.centre.z()});
    auto* box = o->addComponent<BoxCollider>();
    box->size = {shape.half.x() * 2, shape.half.y() * 2, shape.half.z() * 2};
    box->isTrigger = trigger;
    box->friction = kFriction;
    if (!trigger) box->bounciness = kBounciness;
    return o;
  }
  void addDynamic(int i) {
    GameObject* o = world_.createObject(isBall(i) ? "Ball" : "Crate");
    btVector3 at = bodyStart(i);
    o->transform().setPosition({at.x(), at.y(), at.z()});
    Collider* collider;
    if (isBall(i)) {
      auto* sphere = o->addComponent<SphereCollider>();
      sphere->radius = kBallRadius;
      collider = sphere;
    } else {
      auto* box = o->addComponent<BoxCollider>();
      box->size = {kCrateHalf.x() * 2, kCrateHalf.y() * 2, kCrateHalf.z() * 2};
      collider = box;
    }
    collider->friction = kFriction;
    collider->bounciness = kBounciness;
    // Rigidbody keeps its defaults, while BareScene sets mass, damping and sleep thresholds by
    // hand; if the defaults change, those numbers must follow.
    o->addComponent<Rigidbody>();
  }

  World world_;
  PhysicsWorld& physics_;
};

}  // namespace varnok::physicsbench
