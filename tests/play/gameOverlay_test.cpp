// The game overlay prefab through the real loader, in game scenes of our own: what an arcade game,
// a duel game and a practice game show over the play, and where the overlay's buttons lead.
#include <filesystem>
#include <memory>
#include <string>

#include "duels/multiEndEngine.hpp"
#include "platform/engine/SceneLibrary.hpp"
#include "platform/ui/Button.hpp"
#include "play/PlayFixture.hpp"
#include "progress/practiceEngine.hpp"

namespace varnok::playtest {
namespace {

// Runs the overlay's real prefab files in two otherwise empty scenes, so that the wiring between
// panels, labels, buttons and engines is tested as the loader builds it. The constructor prepares
// a private assets folder, and each test then starts a run before it opens a scene, because the
// kind of run decides which panels stay. From there a test advances game time, adds throws and
// hits, presses buttons by path and reads labels or the static totals. Scene changes go through
// the same loader, so a test can follow play into the next game.
class GameOverlay : public PlayTest {
 protected:
  GameOverlay() {
    std::filesystem::create_directories(dir / "assets/scenes");
    std::filesystem::create_directories(dir / "assets/prefabs");
    // The overlay is copied along with two more prefabs from the source tree, so a change to the
    // real files is felt here.
    for (const char* prefab : {"game-overlay.json", "game-hud.json", "level-indicator.json"})
      std::filesystem::copy_file(std::string(VARNOK_SOURCE_DIR "/assets/prefabs/") + prefab,
                                 dir / "assets/prefabs" / prefab);
    // Cup 1's first two games, with nothing in them but the overlay.
    for (int scene : {5, 8})
      platformtest::writeFile(
          dir / "assets/scenes" / ("0" + std::to_string(scene) + "-game.json"),
          R"({"scene": )" + std::to_string(scene) +
              R"(, "title": "a game", "include": ["prefabs/game-overlay.json"]})");
    // Created once the folder is filled, with 05-game.json and 08-game.json as its scenes.
    library = std::make_unique<SceneLibrary>(dir / "assets");
    world->setSceneSource(library.get());
  }

  // Two frames are played after loading so that the components have started before a test looks at
  // them. These 0.1 game seconds count towards the times measured later.
  void open(int scene) {
    ASSERT_TRUE(world->loadSceneNow(scene)) << world->lastSceneError();
    playFrame(2);
  }
  // A hidden object is not found, so the tests use a null result to mean "not on the screen".
  GameObject* find(const std::string& path) { return world->find(path); }
  // A missing object or label yields a text naming the path, so the comparison fails with a
  // readable message instead of a null access.
  std::string text(const std::string& path) {
    GameObject* o = find(path);
    Label* l = o ? o->getComponent<Label>() : nullptr;
    return l ? l->text : "(no label at " + path + ")";
  }
  // False when the path leads to no visible button; otherwise the button's own answer is passed
  // on.
  bool press(const std::string& path) {
    GameObject* o = find(path);
    Button* b = o ? o->getComponent<Button>() : nullptr;
    return b && b->press();
  }
  // Visits hidden objects as well, so false means the object is gone from the scene and not merely
  // switched off.
  bool exists(const std::string& name) const {
    bool found = false;
    world->visitAll([&](GameObject& o) { found = found || o.name() == name; });
    return found;
  }
  std::string catalogue(const std::string& key) { return languageManager::instance->GetText(key); }

  std::unique_ptr<SceneLibrary> library;
};

TEST_F(GameOverlay, AnArcadeGameShowsItsBoardPausesAndGoesOnToTheNextGameWhenWon) {
  ASSERT_TRUE(run->startGame());  // cup 1: scene 5 first, 5 throws, target 3
  open(5);
  EXPECT_TRUE(find("GameHud/TopBar/ScoreBoard3"));
  EXPECT_FALSE(find("GameHud/TopBar/ScoreBoard1"));
  EXPECT_EQ(text("GameHud/TopBar/ThrowsLeft/TextShotCount"), "5");
  EXPECT_EQ(text("GameHud/TopBar/GameNumber/TextLvl"), "1");
  EXPECT_TRUE(find("PanelLevels")) << "the level indicator runs";
  EXPECT_TRUE(gameEndEngine::paused);
  for (const char* hidden :
       {"GameHud/PanelEnd", "GameHud/PanelLoading", "GameHud/PanelPause", "GameHud/PanelTimer"})
    EXPECT_FALSE(find(hidden)) << hidden;
  EXPECT_FALSE(exists("PanelCountdown"));
  EXPECT_TRUE(find("GameHud/BtnPause"));

  gameSeconds(6);
  EXPECT_FALSE(gameEndEngine::paused) << "the indicator let go";
  ASSERT_TRUE(press("GameHud/BtnPause"));
  EXPECT_TRUE(find("GameHud/PanelPause"));
  EXPECT_EQ(world->timeScale(), 0);
  ASSERT_TRUE(press("GameHud/PanelPause/BtnContinue"));
  EXPECT_FALSE(find("GameHud/PanelPause"));
  EXPECT_EQ(world->timeScale(), 2);

  // Three of the five throws reach the target of 3, so the game is won with 2 left and the shorter
  // wait of 4 seconds applies.
  throwBall(3);
  hit(3);
  playFrame();
  EXPECT_TRUE(find("GameHud/TopBar/ScoreBoard3/BoardHit3"));
  EXPECT_EQ(text("GameHud/TopBar/ThrowsLeft/TextShotCount"), "2");
  EXPECT_NEAR(secondsUntil([&] { return find("GameHud/PanelEnd") != nullptr; }), 4, 0.06);
  EXPECT_TRUE(find("GameHud/PanelEnd/PanelEndWin"));
  EXPECT_FALSE(find("GameHud/PanelEnd/PanelEndLose"));
  EXPECT_FALSE(find("GameHud/PanelEnd/PanelEndPractice"));
  EXPECT_EQ(text("GameHud/PanelEnd/PanelEndWin/TextWin"), catalogue("wintext"));
  EXPECT_EQ(text("GameHud/PanelEnd/Stats/TextPracticeShotTitle"), catalogue("shot"));
  EXPECT_EQ(text("GameHud/PanelEnd/Stats/TextShootRate"), "%100");

  ASSERT_TRUE(press("GameHud/PanelEnd/PanelEndWin/BtnNextGame"));
  EXPECT_TRUE(find("GameHud/PanelLoading"));
  EXPECT_EQ(text("GameHud/PanelLoading/TextLoading"), catalogue("loading"));
  // The press only requests the scene, which is loaded in this frame; the two frames after it let
  // the new overlay start before its labels are read.
  playFrame();
  EXPECT_EQ(world->sceneIndex(), 8);
  playFrame(2);
  EXPECT_TRUE(find("GameHud/TopBar/ScoreBoard1")) << "target 8 counts down on board 1";
  EXPECT_EQ(text("GameHud/TopBar/ScoreBoard1/TextScore"), "8");
  EXPECT_EQ(text("GameHud/TopBar/GameNumber/TextLvl"), "2");
  EXPECT_TRUE(gameEndEngine::paused) << "held again by the next game's indicator";
}

TEST_F(GameOverlay, ALostArcadeGamesPlayAgainOpensTheSameScene) {
  ASSERT_TRUE(run->startGame());
  open(5);
  gameSeconds(6);
  throwBall(5);
  // One hit in five throws stays below the target of 3, so the game is lost.
  hit(1);
  EXPECT_GT(secondsUntil([&] { return find("GameHud/PanelEnd") != nullptr; }), 0);
  EXPECT_TRUE(find("GameHud/PanelEnd/PanelEndLose"));
  EXPECT_EQ(text("GameHud/PanelEnd/PanelEndLose/TextLose"), catalogue("losetext"));
  ASSERT_TRUE(press("GameHud/PanelEnd/PanelEndLose/BtnPlayAgain"));
  playFrame(2);
  EXPECT_EQ(world->sceneIndex(), 5);
  // The throw count is static and would survive the reload, so it has to be set back to 0 for the
  // repeated game.
  EXPECT_EQ(scoreBoardEngine::shootedCount, 0);
  EXPECT_FALSE(find("GameHud/PanelEnd"));
}

TEST_F(GameOverlay, ADuelGameHasTheCountdownAndTheClockAndNoPause) {
  ASSERT_TRUE(run->startMultiGame(57, "Bob", 3, 0, "0-1"));
  // Set before the scene opens, as a total carried over from earlier games, because the board
  // shows the run's score in a duel and not the hits of this game.
  multiEndEngine::score = 4;
  open(5);
  EXPECT_FALSE(exists("PanelLevels"));
  EXPECT_FALSE(find("GameHud/BtnPause"));
  EXPECT_TRUE(find("GameHud/PanelCountdown"));
  EXPECT_TRUE(find("GameHud/PanelTimer"));
  EXPECT_EQ(text("GameHud/PanelTimer/TimeText"), "90");
  EXPECT_TRUE(find("GameHud/TopBar/ScoreBoard1"));
  EXPECT_EQ(text("GameHud/TopBar/ScoreBoard1/TextScore"), "4") << "the run's total so far";
  gameSeconds(5);
  EXPECT_TRUE(gameEndEngine::paused) << "held by the countdown, not released by the indicator";
  EXPECT_TRUE(find("GameHud/PanelCountdown/Count1"));
  // Together with the opening frames about 5.7 seconds have passed, just beyond the countdown's
  // release at 5.5.
  gameSeconds(0.6);
  EXPECT_FALSE(gameEndEngine::paused);
  EXPECT_FALSE(exists("PanelCountdown"));
  // This brings the time to about 8.2 seconds: the clock showed 90 at 6 and moved to 89 at 8.
  gameSeconds(2.5);
  EXPECT_EQ(text("GameHud/PanelTimer/TimeText"), "89");
  throwBall(20);
  hit(6);
  EXPECT_GT(secondsUntil([&] { return world->sceneIndex() == 8; }), 0);
  // The 6 hits of this game are added to the 4 carried in.
  EXPECT_EQ(multiEndEngine::score, 10);
  EXPECT_EQ(multiEndEngine::shootedCount, 20);
  EXPECT_EQ(multiEndEngine::multiTime, 3)
      << "90 and 89 shown at 6 and 8 seconds, 88 when the end was noticed";
}

TEST_F(GameOverlay, APracticeGameEndsOnItsPanelWithItsStars) {
  ASSERT_TRUE(run->startPracticeGame(0));  // scene 5, three stars at 17
  open(5);
  EXPECT_FALSE(exists("PanelLevels"));
  EXPECT_FALSE(gameEndEngine::paused);
  throwBall(20);
  hit(9);
  EXPECT_GT(secondsUntil([&] { return find("GameHud/PanelEnd") != nullptr; }), 0);
  // The stars appear one after another once the panel is open, so the picture is final only after
  // this wait. Nine hits earn a single star, which shows after about a second.
  gameSeconds(2);
  EXPECT_TRUE(find("GameHud/PanelEnd/PanelEndPractice"));
  EXPECT_FALSE(find("GameHud/PanelEnd/PanelEndWin"));
  EXPECT_EQ(text("GameHud/PanelEnd/PanelEndPractice/TextPracticeScore"), "9");
  EXPECT_EQ(text("GameHud/PanelEnd/PanelEndPractice/TextNewHighScore"), catalogue("nhs"));
  EXPECT_EQ(
      find("GameHud/PanelEnd/PanelEndPractice/PracticeImageStar")->getComponent<Image>()->sprite,
      "game/stars-1");
  // There was no earlier best for this game, so 9 is stored as the new one.
  EXPECT_EQ(practiceEngine::getScore(0), 9);
}

}  // namespace
}  // namespace varnok::playtest
