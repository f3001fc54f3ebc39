// Each game scene dressed as its cup when it loads, through the real runtime and scene files:
// floors and walls take the cup's surfaces, trampolines a bright mat with a border, pit plates
// count as floor, and screens that are no game keep the plain look.
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "app/GameRuntime.hpp"
#include "app/ScriptRunner.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/base/TestSupport.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/gfx/MeshRenderer.hpp"
#include "play/SceneDressing.hpp"

namespace varnok {
namespace {

using Surface = MeshRenderer::Surface;

class Dressing : public ::testing::Test {
 protected:
  Dressing() {
    setDebugLogToStderr(false);
    LaunchOptions options;
    options.headless = true;
    options.assetsDir = (std::filesystem::path(VARNOK_SOURCE_DIR) / "assets").string();
    options.dataDir = data_.path().string();
    runtime_ = std::make_unique<GameRuntime>(options);
    runtime_->start();
  }
  ~Dressing() override {
    runtime_.reset();
    setDebugLogToStderr(true);
  }
  World& world() { return runtime_->world(); }
  MeshRenderer& look(const char* name) {
    GameObject* o = world().find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->getComponent<MeshRenderer>();
  }
  const SceneLookSettings& scene() { return world().system<SceneLook>().settings; }

  platformtest::TempDir data_;
  std::unique_ptr<GameRuntime> runtime_;
};

float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

TEST_F(Dressing, GameScenesTakeTheirCupsSetting) {
  EXPECT_EQ(cupOfScene(5), 1);
  EXPECT_EQ(cupOfScene(54), 6);
  EXPECT_EQ(cupOfScene(84), 9);
  EXPECT_EQ(cupOfScene(1), 0);
  EXPECT_EQ(cupOfScene(33), 0);

  ASSERT_TRUE(world().loadSceneNow(9));  // cup 1: the trampoline
  EXPECT_EQ(look("Floor").surface, cupSetting(1).floorSurface);
  EXPECT_EQ(look("BackWall").surface, cupSetting(1).wallSurface);
  MeshRenderer& mat = look("Trampoline");
  EXPECT_EQ(mat.surface, Surface::rubber);
  EXPECT_GT(luminance(mat.color), 0.35f) << "a trampoline is never a dark slab";
  EXPECT_GT(mat.edge.a, 0);
  EXPECT_NE(scene().backdrop.style, Backdrop::Style::plain);

  ASSERT_TRUE(world().loadSceneNow(77));  // cup 8: pits in a plate
  EXPECT_EQ(look("HoleRow0_0").surface, cupSetting(cupOfScene(77)).floorSurface);
  EXPECT_EQ(look("Fill0_0").surface, cupSetting(cupOfScene(77)).floorSurface);

  ASSERT_TRUE(world().loadSceneNow(1));  // the home menu: no game, no setting
  EXPECT_EQ(scene().backdrop.style, Backdrop::Style::plain);
}

TEST_F(Dressing, EveryCupHasItsOwnLookAndWallsStandApartFromFloors) {
  for (int cup = 1; cup <= 9; ++cup) {
    const CupSetting& s = cupSetting(cup);
    EXPECT_NE(s.backdrop.style, Backdrop::Style::plain) << cup;
    EXPECT_GT(std::fabs(luminance(s.wall) - luminance(s.floor)) + std::fabs(s.wall.b - s.floor.b),
              0.08f)
        << cup;
    for (int other = 1; other < cup; ++other) {
      const CupSetting& o = cupSetting(other);
      bool same = o.floorSurface == s.floorSurface && o.wallSurface == s.wallSurface &&
                  o.backdrop.style == s.backdrop.style;
      EXPECT_FALSE(same) << "cups " << other << " and " << cup << " look alike";
    }
  }
}

}  // namespace
}  // namespace varnok
