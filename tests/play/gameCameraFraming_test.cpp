// Every game scene, loaded from the real assets and run until its first ball hangs ready: on the
// screen the waiting ball lies wholly below the targets, so it never hides what the player aims at.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/SceneLibrary.hpp"
#include "platform/gfx/ColliderMesh.hpp"
#include "platform/gfx/Mat4.hpp"
#include "platform/gfx/MeshRenderer.hpp"
#include "platform/gfx/SceneDrawList.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "play/PlayFixture.hpp"

namespace varnok::playtest {
namespace {

// The game's canvas is 1080 x 1920, upright.
constexpr float kAspect = 1080.0f / 1920.0f;
// Catchers, floors and walls span the scene: nothing larger than this (metres) is a target.
constexpr float kLargestTarget = 6;

struct ScreenBox {
  float left = 2, bottom = 2, right = -2, top = -2;
  bool empty() const { return left > right; }
  bool overlaps(const ScreenBox& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
};

// Components that catch misses, clear balls away or move things: the rest of a scene's own
// components mark what the player aims at.
const std::set<std::string>& notTargets() {
  static const std::set<std::string> names{"bottomTriggerForJustBall",
                                           "bottomTriggerForJustBallPractice",
                                           "tableDestroyTrigger",
                                           "passDestroyTrigger",
                                           "ballTableDestroyTrigger",
                                           "stayInvalidTrigger",
                                           "playEngine",
                                           "objTurnHelper",
                                           "objTurnHelperWithLimit",
                                           "objMoveHelper",
                                           "objGoalMoveHelper",
                                           "reloadEngine",
                                           "reloadEngineOne",
                                           "reloadEngineOneRotate",
                                           "reloadEngineOneInside",
                                           "coverTriggerStep",
                                           "coverTriggerStepArray"};
  return names;
}

bool isEngineType(const std::string& name) {
  static const std::set<std::string> engine{"MeshRenderer", "Rigidbody", "Camera", "Light"};
  return engine.count(name) || name.find("Collider") != std::string::npos;
}

bool marksATarget(const GameObject& o) {
  if (o.getComponent<Rigidbody>()) return true;  // cans, crates and boxes to knock down
  for (const auto& c : o.components()) {
    const std::string name = c->type() ? c->type()->name : "";
    if (!isEngineType(name) && !notTargets().count(name)) return true;
  }
  return false;
}

// Where a mesh of `o` lands on the screen, or an empty box when it is larger than any target.
ScreenBox onScreen(const Mat4& viewProjection, const GameObject& o, const MeshData& mesh) {
  ScreenBox box;
  Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
  for (const MeshVertex& v : mesh.vertices) {
    const Vec3 p = o.transform().transformPoint(v.position);
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    const Vec3 s = viewProjection.project(p);
    box = {std::min(box.left, s.x), std::min(box.bottom, s.y), std::max(box.right, s.x),
           std::max(box.top, s.y)};
  }
  if (std::max({high.x - low.x, high.y - low.y, high.z - low.z}) > kLargestTarget) return {};
  return box;
}

class GameCameraFraming : public PlayTest {
 protected:
  GameCameraFraming() {
    library = std::make_unique<SceneLibrary>(std::filesystem::path(VARNOK_SOURCE_DIR) / "assets");
    world->setSceneSource(library.get());
  }
  std::unique_ptr<SceneLibrary> library;
};

TEST_F(GameCameraFraming, TheWaitingBallLiesBelowEveryTarget) {
  int framed = 0;
  for (int game = 0; game < 90; ++game) {
    ASSERT_TRUE(run->startPracticeGame(game));
    const int scene = run->gameList.at(0).gameSceneNumber;
    SCOPED_TRACE("scene " + std::to_string(scene));
    ASSERT_TRUE(world->loadSceneNow(scene)) << world->lastSceneError();
    gameSeconds(2.5);  // a practice run places its first ball after 2 s
    const SceneView view = collectScene(*world).view;
    ASSERT_TRUE(view.hasCamera);
    const Mat4 viewProjection = Mat4::perspective(view.fov, kAspect, view.near, view.far) *
                                Mat4::view(view.eye, view.rotation);
    ScreenBox ball;
    std::vector<std::pair<std::string, ScreenBox>> targets;
    world->visitActive([&](GameObject& o) {
      if (o.name().rfind("BALL_", 0) == 0) {
        if (const auto* r = o.getComponent<MeshRenderer>())
          ball = onScreen(viewProjection, o, rendererMesh(*r));
        return true;
      }
      const auto* collider = o.getComponent<Collider>();
      if (!collider || !marksATarget(o)) return true;
      ScreenBox box = onScreen(viewProjection, o, colliderMesh(*collider));
      if (!box.empty()) targets.emplace_back(o.name(), box);
      return true;
    });
    ASSERT_FALSE(ball.empty()) << "no ball hangs ready";
    ASSERT_FALSE(targets.empty());
    ++framed;
    for (const auto& [name, box] : targets) {
      EXPECT_FALSE(ball.overlaps(box)) << "the ball covers " << name;
      EXPECT_LT(ball.top, box.bottom) << name << " is not above the ball";
    }
  }
  EXPECT_EQ(framed, 90);
}

}  // namespace
}  // namespace varnok::playtest
