// The drawing components as scene files give them: every field read through the real loader,
// a light's direction from its rotation, and a bad shape name refused with the field named.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/DebugLog.hpp"
#include "platform/base/TestSupport.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/SceneLibrary.hpp"
#include "platform/engine/World.hpp"
#include "platform/gfx/Camera.hpp"
#include "platform/gfx/GfxTypes.hpp"
#include "platform/gfx/Light.hpp"
#include "platform/gfx/MeshRenderer.hpp"
#include "platform/physics/PhysicsTypes.hpp"

namespace varnok {
namespace {

// Fixture that sends scene text through the same path as a real scene: `load` writes it to a file
// in a temporary assets folder, a SceneLibrary serves that folder and the world loads scene 0 from
// it. Tests then look at the components in `world`, or at its last scene error when loading
// failed.
class DrawingScene : public ::testing::Test {
 protected:
  DrawingScene() {
    registerPhysicsTypes();
    registerGfxTypes();
    std::filesystem::create_directories(assets_ / "scenes");
    setDebugLogToStderr(false);
  }
  // Turns the stderr log back on for whatever runs later in the same process.
  ~DrawingScene() override { setDebugLogToStderr(true); }

  // Takes the inside of the "objects" array, one or more JSON objects separated by commas, and
  // wraps it into a whole scene. Returns false if the scene is refused; the reason is then in
  // world.lastSceneError().
  bool load(const std::string& objects) {
    platformtest::writeFile(assets_ / "scenes/00-test.json",
                            R"({"scene": 0, "objects": [)" + objects + "]}");
    library_ = std::make_unique<SceneLibrary>(assets_.path());
    // The world gets a plain pointer, so `library_` keeps the ownership.
    world.setSceneSource(library_.get());
    return world.loadSceneNow(0);
  }

  // Declared first and so destroyed last: the folder outlasts the world and the library that reads
  // from it.
  platformtest::TempDir assets_;
  World world;
  std::unique_ptr<SceneLibrary> library_;
};

TEST_F(DrawingScene, ReadsCameraLightAndMeshRendererFields) {
  // Fatal on failure, because the lines below dereference what they find without a null check.
  ASSERT_TRUE(load(R"(
    {"name": "Main Camera", "position": [0, 3, 7], "rotation": [12, 180, 0],
     "components": [{"type": "Camera", "fov": 55, "background": [0.1, 0.2, 0.3, 1]}]},
    {"name": "Sun", "rotation": [90, 0, 0],
     "components": [{"type": "Light", "color": [1, 0.9, 0.8, 1], "intensity": 1.5, "ambient": [0.2, 0.2, 0.2, 1]}]},
    {"name": "Crate", "components": [
       {"type": "BoxCollider", "size": [1, 2, 1]},
       {"type": "MeshRenderer", "color": [0.9, 0.4, 0.1, 1], "material": "glossy"}]},
    {"name": "Hoop", "components": [
       {"type": "MeshRenderer", "mesh": "ring", "size": [0.9, 0.06, 0.9], "center": [0, 1, 0]}]})"))
      << world.lastSceneError();

  auto& camera = *world.find("Main Camera")->getComponent<Camera>();
  EXPECT_FLOAT_EQ(camera.fov, 55);
  EXPECT_EQ(camera.background, (Color{0.1f, 0.2f, 0.3f, 1}));

  auto& light = *world.find("Sun")->getComponent<Light>();
  EXPECT_FLOAT_EQ(light.intensity, 1.5f);
  EXPECT_EQ(light.ambient, (Color{0.2f, 0.2f, 0.2f, 1}));
  // Turned 90 degrees about x, the forward axis points straight down.
  EXPECT_NEAR(light.direction().y, -1, 1e-5);

  auto& crate = *world.find("Crate")->getComponent<MeshRenderer>();
  // The crate's JSON names no mesh, so this checks the default, the shape of its collider.
  EXPECT_EQ(crate.mesh, MeshRenderer::Mesh::collider);
  EXPECT_EQ(crate.material, MeshRenderer::Material::glossy);
  auto& hoop = *world.find("Hoop")->getComponent<MeshRenderer>();
  EXPECT_EQ(hoop.mesh, MeshRenderer::Mesh::ring);
  EXPECT_EQ(hoop.size, (Vec3{0.9f, 0.06f, 0.9f}));
  EXPECT_EQ(hoop.center, (Vec3{0, 1, 0}));
}

TEST_F(DrawingScene, RefusesAnUnknownShapeNamingTheField) {
  EXPECT_FALSE(
      load(R"({"name": "Blob", "components": [{"type": "MeshRenderer", "mesh": "teapot"}]})"));
  EXPECT_NE(world.lastSceneError().find("Blob"), std::string::npos) << world.lastSceneError();
  // The search is case sensitive, so the type name "MeshRenderer" in the message would not satisfy
  // it; the field's own lower-case name has to appear.
  EXPECT_NE(world.lastSceneError().find("mesh"), std::string::npos) << world.lastSceneError();
}

}  // namespace
}  // namespace varnok
