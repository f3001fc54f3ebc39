// The same scene with the same inputs gives bit-identical results: two runs of a busy scene
// in one process, compared to the last bit of every position and the callback order.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/physics/CupCollider.hpp"
#include "platform/physics/PhysicsTestScene.hpp"

namespace varnok::physicstest {
namespace {

// Builds a crowded scene from fixed numbers, runs it for 1000 steps and returns the final poses of
// its bodies with the callback log of a trigger. The test does this twice and compares the
// results. Each run owns its PhysicsScene, which is gone before the next begins, so a difference
// points to state outliving a scene or to an order that varies.
struct RunResult {
  std::vector<float> positions;
  std::vector<std::string> callbacks;
};

RunResult runBusyScene() {
  PhysicsScene scene;
  scene.floor();
  GameObject* cup = scene.world.createObject("Cup");
  cup->transform().setPosition({2, 0, 0});
  cup->addComponent<CupCollider>()->radius = 0.8f;
  GameObject* zone = scene.box("Zone", {0, 1, 0}, {3, 0.5f, 3}, true);
  CallbackLog& zoneLog = PhysicsScene::log(zone);
  std::vector<GameObject*> bodies;
  // Every third body is a box, giving 8 boxes and 16 balls on a five-wide grid, staggered in
  // height from 2 to 8.9 so that they arrive at different times.
  for (int i = 0; i < 24; ++i) {
    float x = static_cast<float>(i % 5) * 0.45f - 1, z = static_cast<float>(i / 5) * 0.45f - 1;
    GameObject* o = i % 3 ? scene.ball("Ball" + std::to_string(i),
                                       {x, 2 + 0.3f * static_cast<float>(i), z}, 0.2f)
                          : scene.box("Box" + std::to_string(i),
                                      {x, 2 + 0.3f * static_cast<float>(i), z}, {0.3f, 0.3f, 0.3f});
    // ball() already adds a Rigidbody, box() does not; without one the boxes would hang in place
    // as static obstacles.
    if (!o->getComponent<Rigidbody>()) o->addComponent<Rigidbody>();
    o->getComponent<Collider>()->bounciness = 0.3f;
    bodies.push_back(o);
  }
  PhysicsScene::body(bodies[4]).addForce({6, 3, 0}, ForceMode::Impulse);
  PhysicsScene::body(bodies[7]).addTorque({0, 40, 0}, ForceMode::Impulse);
  RunResult result;
  for (int step = 0; step < 1000; ++step) {
    // Six seconds in, long after a free fall from 8.9 would have ended, this stirs the pile again.
    if (step == 300) PhysicsScene::body(bodies[10]).addExplosionForce(400, {0, 0, 0}, 3, 1);
    scene.step();
  }
  for (GameObject* o : bodies) {
    Vec3 p = o->transform().position();
    Quat q = o->transform().rotation();
    result.positions.insert(result.positions.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  // Copied out because the log belongs to the scene, which is destroyed on return.
  result.callbacks = zoneLog.lines;
  return result;
}

TEST(Determinism, TwoRunsOfAThousandStepsAreBitIdentical) {
  RunResult first = runBusyScene();
  RunResult second = runBusyScene();
  ASSERT_EQ(first.positions.size(), second.positions.size());
  // Compares bytes, so even 0 and -0 count as different; the size check above keeps the read
  // within both arrays.
  EXPECT_EQ(std::memcmp(first.positions.data(), second.positions.data(),
                        first.positions.size() * sizeof(float)),
            0);
  EXPECT_EQ(first.callbacks, second.callbacks);
  EXPECT_GT(first.callbacks.size(), 10u) << "the scene should keep the trigger busy";
}

}  // namespace
}  // namespace varnok::physicstest
