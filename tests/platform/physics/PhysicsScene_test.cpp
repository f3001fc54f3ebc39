// Physics components from a scene file through the real loader: the hoop of the design
// example, with a ring rim and a net trigger, catches a ball dropped through its middle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/engine/SceneLibrary.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/physics/RingCollider.hpp"
#include "platform/physics/PhysicsTestScene.hpp"

namespace varnok::physicstest {
namespace {

// Writes a scene as JSON to a temporary folder, loads it by number through SceneLibrary and World,
// and drops the ball for two seconds. The ball's radius of 0.12 clears the rim's opening of 0.42,
// so it should cross the net trigger without touching the rim. Types must be registered before the
// file is loaded, since it names components by type.
const char* kHoopScene = R"({ "scene": 5, "title": "hoop",
  "objects": [
    { "name": "Hoop", "position": [0, 3, -9], "children": [
        { "name": "Rim", "components": [ { "type": "RingCollider", "radius": 0.45, "tube": 0.03 } ] },
        { "name": "Net", "position": [0, -0.2, 0], "components": [
            { "type": "BoxCollider", "size": [0.6, 0.2, 0.6], "isTrigger": true } ] } ] },
    { "name": "BALL_0", "position": [0, 5, -9], "components": [
        { "type": "SphereCollider", "radius": 0.12, "bounciness": 0.5 },
        { "type": "Rigidbody", "mass": 0.6, "continuousCollision": true } ] } ] })";

TEST(PhysicsScene, TheDesignHoopCatchesABallDroppedThroughIt) {
  // The PhysicsScene constructor registers too, but the registry is queried before one exists
  // here.
  registerPhysicsTypes();
  const TypeInfo* box = TypeRegistry::global().find("BoxCollider");
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box->field("isTrigger"), nullptr) << "collider fields are inherited from Collider";
  EXPECT_TRUE(box->isA("Collider"));

  // The process id keeps test processes running side by side out of each other's folder.
  auto assets =
      std::filesystem::temp_directory_path() / ("varnok-physics-" + std::to_string(::getpid()));
  std::filesystem::create_directories(assets / "scenes");
  std::filesystem::create_directories(assets / "prefabs");
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // loading.
  std::ofstream(assets / "scenes" / "05-hoop.json") << kHoopScene;
  // Declared before the scene so that it outlives the world, which is given a pointer to it.
  SceneLibrary library(assets);
  PhysicsScene scene;
  scene.world.setSceneSource(&library);
  ASSERT_TRUE(scene.world.loadSceneNow(5)) << scene.world.lastSceneError();

  auto* rim = scene.world.find("Hoop/Rim")->getComponent<RingCollider>();
  EXPECT_FLOAT_EQ(rim->tube, 0.03f);
  CallbackLog& net = PhysicsScene::log(scene.world.find("Hoop/Net"));
  scene.step(100);
  // The net spans y from 2.7 to 2.9; the ball, starting at 5, enters at about 0.64 s and leaves at
  // about 0.70 s.
  EXPECT_EQ(net.count("enter"), 1);
  EXPECT_EQ(net.count("exit"), 1);
  EXPECT_LT(scene.world.find("BALL_0")->transform().position().y, 2);
  std::filesystem::remove_all(assets);
}

}  // namespace
}  // namespace varnok::physicstest
