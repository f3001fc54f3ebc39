// What a player sees, checked on real frames of the game in a window: the main menu, a game
// with a ball in flight, the win panel and the online home with its popup. Each check says
// which part of the scene it looks at and what colour the scene gives it.
#include <string>

#include <gtest/gtest.h>

#include "app/desktop/WindowRun.hpp"

namespace varnok::windowtest {
namespace {

using platformtest::TempDir;

// Into the first game of the first cup, its ball hanging ready (the start-up scene, the menu's
// start, the level indicator's hold).
const std::string kOpenCupOne = "wait 1.2\n"
                                "call navigationEngine.actionStartNewGame\n"
                                "wait 3.2\n";
// The first game's winning throw (tools/solve/lines/scene-05.script).
const std::string kThrow = "drag 540 360 540 665 0.1\n";
constexpr double kFrame = 1.0 / 60;

nlohmann::json sceneFile(const std::string& name) {
  return nlohmann::json::parse(
      platformtest::readFile(std::filesystem::path(VARNOK_SOURCE_DIR) / "assets/scenes" / name));
}

bool greenish(Rgb c) { return c.g > c.r + 0.1f && c.g > c.b + 0.1f; }
bool orangeish(Rgb c) { return c.r > c.g + 0.15f && c.g > c.b + 0.1f; }
bool bluish(Rgb c) { return c.b > c.r + 0.15f && c.b > c.g; }

TEST(Screenshots, TheMainMenuShowsItsButtonsWithTheirTexts) {
  TempDir dir;
  WindowRun run = playInWindow(dir, "main-menu", "wait 3\n", 3 - kFrame / 2);
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_TRUE(run.shot->loaded()) << run.errors;
  const Screenshot& s = *run.shot;
  EXPECT_EQ(s.width(), 540);
  EXPECT_EQ(s.height(), 960);
  EXPECT_GT(s.colours(), 60u) << "not a blank frame";
  // Canvas rectangles from 01-home.json (MainButtons sits on the canvas centre, 540 x 960).
  EXPECT_TRUE(greenish(s.mean({460, 1340}, {600, 120}))) << "BtnStartGame, ui/button-green";
  EXPECT_TRUE(orangeish(s.mean({540, 940}, {760, 120}))) << "BtnTrophies, ui/button-orange";
  Rgb multiplayer = s.mean({540, 740}, {760, 120});
  EXPECT_TRUE(multiplayer.b > multiplayer.g + 0.15f && multiplayer.r > multiplayer.g)
      << "BtnMultiplayer, purple";
  EXPECT_TRUE(bluish(s.mean({30, 1100}, {40, 200}))) << "the background beside the buttons";
  EXPECT_GT(s.whiteShare({460, 1340}, {440, 50}), 0.08f)
      << "COMPETITION in white on the green button";
  EXPECT_GT(s.whiteShare({540, 940}, {360, 50}), 0.08f) << "TROPHIES";
}

TEST(Screenshots, ABallInFlightIsDrawnWhereThePhysicsHasItWithItsShadowBelow) {
  TempDir dir;
  // 72 + 192 frames of opening, 7 of the drag, 9 of flight: the dump shows the frame shot.
  std::string script = kOpenCupOne + kThrow + "wait 0.15\ndump\n";
  WindowRun run =
      playInWindow(dir, "ball-in-flight", script, (72 + 192 + 7 + 9) * kFrame - kFrame / 2);
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_TRUE(run.shot->loaded()) << run.errors;
  ASSERT_EQ(run.dumps.size(), 1u);
  const nlohmann::json& dump = run.dumps[0];
  ASSERT_EQ(dump["scene"], 5);
  const nlohmann::json* ball = nullptr;
  for (const auto& body : dump["bodies"])
    if (body["name"].get<std::string>().rfind("BALL_", 0) == 0) ball = &body;
  ASSERT_NE(ball, nullptr) << dump["bodies"].dump();
  Vec3 at{(*ball)["pos"][0], (*ball)["pos"][1], (*ball)["pos"][2]};
  ASSERT_GT(at.y, 1.3f) << "rising from the start point at 1.1 m";

  const Screenshot& s = *run.shot;
  EXPECT_GT(s.colours(), 60u);
  nlohmann::json scene = sceneFile("05-game-hoop.json");
  // The ball prefab's colour is [1, 0.5, 0.1], glossy.
  Vec2 ballOnScreen = onCanvas(scene, at);
  EXPECT_TRUE(orangeish(s.mean(ballOnScreen, {12, 12})))
      << "the ball at " << ballOnScreen.x << ", " << ballOnScreen.y;
  // The floor (colour [0.35, 0.6, 0.3]; its top at y = 0) is green, and darker under the ball.
  Vec2 below = onCanvas(scene, {at.x, 0, at.z});
  Vec2 aside = onCanvas(scene, {at.x + 2.5f, 0, at.z});
  EXPECT_TRUE(greenish(s.mean(aside, {20, 10}))) << "the floor beside the shadow";
  EXPECT_LT(s.mean(below, {8, 4}).luminance(), s.mean(aside, {8, 4}).luminance() * 0.85f)
      << "the shadow";
}

TEST(Screenshots, TheWinPanelDimsTheGameAndShowsItsButtons) {
  TempDir dir;
  std::string script = kOpenCupOne;
  for (int i = 0; i < 3; ++i) script += kThrow + "wait 2.5\n";
  script += "wait 4.5\ndump\n";
  int frames = 72 + 192 + 3 * (7 + 150) + 270;
  WindowRun run = playInWindow(dir, "win-panel", script, frames * kFrame - kFrame / 2);
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_TRUE(run.shot->loaded()) << run.errors;
  ASSERT_EQ(run.dumps.size(), 1u);
  bool panelShown = false;
  for (const auto& o : run.dumps[0]["objects"])
    if (o["path"] == "GameHud/PanelEnd/PanelEndWin") panelShown = o["active"];
  ASSERT_TRUE(panelShown) << "the stored winning line wins the game";

  const Screenshot& s = *run.shot;
  // Rectangles from prefabs/game-hud.json: PanelEndWin sits 120 above the canvas centre.
  EXPECT_TRUE(greenish(s.mean({390, 750}, {200, 110}))) << "BtnNextGame, ui/button-green";
  // Beside its green home icon: the button's own orange.
  EXPECT_TRUE(orangeish(s.mean({597, 750}, {50, 100}))) << "BtnWinHome, ui/button-orange";
  EXPECT_GT(s.whiteShare({540, 1480}, {700, 80}), 0.05f) << "the win title in white, on its band";
  // PanelEnd's black at 60 % over the floor below the panel: sunlit grass of at most 0.75 reads
  // as 0.3 at most.
  EXPECT_LT(s.mean({540, 60}, {400, 40}).luminance(), 0.3f);
}

TEST(Screenshots, TheOnlineHomeWithoutAServerShowsTheConnectionPopup) {
  TempDir dir;
  WindowRun run =
      playInWindow(dir, "online-home-popup", "wait 1.2\nload 33\nwait 3\ndump\n", 4.2 - kFrame / 2);
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_TRUE(run.shot->loaded()) << run.errors;
  ASSERT_EQ(run.dumps.size(), 1u);
  ASSERT_TRUE(run.dumps[0]["popup"]["open"].get<bool>()) << run.dumps[0]["popup"].dump();

  const Screenshot& s = *run.shot;
  EXPECT_GT(s.colours(), 60u);
  // Rectangles from prefabs/popup.json, on the canvas centre.
  EXPECT_TRUE(greenish(s.mean({540, 690}, {400, 100}))) << "ButtonPopupCenter, ui/button-green";
  EXPECT_GT(s.whiteShare({540, 690}, {300, 60}), 0.05f) << "its text";
  EXPECT_GT(s.whiteShare({540, 1000}, {700, 80}), 0.03f) << "the popup's message";
  // PanelPopup's black at 70 % over the screen around the window.
  EXPECT_LT(s.mean({540, 100}, {600, 60}).luminance(), 0.2f);
}

}  // namespace
}  // namespace varnok::windowtest
