// The referee and end screen on a small scene built here: when each kind of game ends, what its
// panel shows and reports, where its buttons lead, and how a duel run moves on without a panel.
#include "play/gameEndEngine.hpp"

#include <string>
#include <utility>
#include <vector>

#include "duels/multiEndEngine.hpp"
#include "platform/gfx/MeshRenderer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "play/PlayFixture.hpp"
#include "progress/practiceEngine.hpp"
#include "progress/trophyEngine.hpp"
#include "services/GameServiceIds.hpp"

namespace varnok::playtest {
namespace {

using Report = NullGameServices::Report;

// Drives the end-of-game logic through arcade, practice, duel and event games and checks what the
// player sees and where play goes next. A test starts a run, calls openGame to build the
// scoreboard and end screen, feeds in throws and hits, and then measures game seconds until the
// panel shows or a scene loads. Results are read from the labels, the recorded sounds, services,
// analytics and scene loads, and from static counters that are shared between games. PracticeEnd
// builds on the same helpers to watch the stars appear.
class EndScreen : public PlayTest {
 protected:
  // The scoreboard and the end screen of the run's current game, started.
  gameEndEngine& openGame() {
    object("ScoreBoard")->addComponent<scoreBoardEngine>();
    auto* e = object("GameEnd")->addComponent<gameEndEngine>();
    GameObject* end = object("PanelEnd");
    e->panelEnd = end;
    e->panelEndWin = object("PanelEndWin", end);
    e->panelEndLose = object("PanelEndLose", end);
    GameObject* practice = object("PanelEndPractice", end);
    e->panelEndPractice = practice;
    e->textShootCount = label("TextShootCount", end);
    e->textShootRate = label("TextShootRate", end);
    e->textShootRate->text = "%";
    e->textPracticeScore = label("TextPracticeScore", practice);
    e->goNewHighScore = label("TextNewHighScore", practice);
    e->practiceImageStar = image("PracticeImageStar", practice);
    // The position in this list is the number of stars earned, so stars-0 is the empty picture and
    // stars-3 the full one.
    e->stars = {"stars-0", "stars-1", "stars-2", "stars-3"};
    e->practiceImageStarCup = object("PracticeImageStarCup", practice);
    e->panelLoading = object("PanelLoading");
    e->btnPlay = object("BtnPlay", nullptr, false);
    e->btnPause = object("BtnPause");
    playFrame();
    // Throws away whatever was played while opening, so that a test's list of sounds starts with
    // the game's end.
    PlayedSounds::get().take();
    return *e;
  }
  // The resulting game index is (cup - 1) * 10 + rank, with rank counted from 0: cup 3 and rank 1
  // give index 21. A failed ASSERT here leaves only this helper, not the test that called it.
  void arcadeGame(int cup, int rank) {
    utilityEngine::cup = cup;
    ASSERT_TRUE(run->startGame());
    for (int i = 0; i < rank; ++i) run->nextGame();
  }
  // Plays the throws of the game's end this frame: `throws` more throws and `hits` more hits.
  void play(int throws, int hits) {
    // Both counts change between two frames, so the engine sees them together: play(8, 3) is
    // judged as eight throws with three hits and never as eight throws with none.
    throwBall(throws);
    hit(hits);
  }
  // Game seconds from now until the end panel shows (-1 if it does not within 20 s).
  double untilPanel(const gameEndEngine& e) {
    return secondsUntil([&] { return shown(e.panelEnd); }, 20);
  }
  // Joins the names of the visible result panels, so a single comparison proves both that the
  // right one shows and that the other two do not.
  std::string panelsShown(const gameEndEngine& e) {
    std::string s;
    if (shown(e.panelEndWin)) s += "win ";
    if (shown(e.panelEndLose)) s += "lose ";
    if (shown(e.panelEndPractice)) s += "practice ";
    return s;
  }
  std::vector<std::string> sounds() { return PlayedSounds::get().take(); }
};

TEST_F(EndScreen, TargetReachedWithThrowsLeftShowsTheWinPanelFourSecondsLaterAndReportsTheGame) {
  arcadeGame(1, 5);  // 8 throws, target 2
  gameEndEngine& e = openGame();
  play(1, 1);
  playFrame();
  EXPECT_FALSE(gameEndEngine::isGameOver);
  play(1, 1);
  playFrame();
  EXPECT_TRUE(gameEndEngine::isGameOver) << "drags are ignored from the winning hit on";
  // The game stops taking drags at once, but the panel waits 4 seconds when throws are left. The
  // tolerance of 0.06 is just over one frame of 0.05 game seconds.
  EXPECT_NEAR(untilPanel(e), 4, 0.06);
  EXPECT_EQ(panelsShown(e), "win ");
  EXPECT_EQ(e.textShootCount->text, "2");
  EXPECT_EQ(e.textShootRate->text, "%100");
  EXPECT_EQ(sounds(), (std::vector<std::string>{"whistle", "win"}));
  EXPECT_EQ(services->achievements(),
            (std::vector<Report>{{GameServiceIds::achievement_game_6_winner, 100}}));
  // The competition score is the game's number counted from 1, so index 5 is reported as 6,
  // matching the achievement for game 6.
  EXPECT_EQ(services->scores(),
            (std::vector<Report>{{GameServiceIds::leaderboard_competition, 6}}));
  ASSERT_EQ(analyticsNames(), (std::vector<std::string>{"eventGameFinish"}));
  EXPECT_EQ(analytics->events()[0].params.at("data"),
            "rank: 6scene: 12, isWin: True, enjoyMode: False");
}

TEST_F(EndScreen, TheBallWaitingAtTheStartIsNoLongerDrawnUnderTheEndPanel) {
  arcadeGame(1, 5);
  gameEndEngine& e = openGame();
  auto* ball = object("BALL_2")->addComponent<MeshRenderer>();
  auto* crate = object("Crate")->addComponent<MeshRenderer>();
  play(2, 2);
  ASSERT_GT(untilPanel(e), 0);
  EXPECT_FALSE(ball->enabled());
  EXPECT_TRUE(crate->enabled()) << "only balls";
  EXPECT_FALSE(ball->gameObject().isPendingDestroy()) << "the ball itself stays";
}

TEST_F(EndScreen, AWinningLastThrowWaitsForTheLastBallsAndShowsThePanelEightSecondsLater) {
  arcadeGame(3, 9);  // index 29: 4 throws, target 2
  gameEndEngine& e = openGame();
  // One throw is left after this frame. The next one reaches the target and uses up the throws at
  // the same time, and then the longer wait of 8 seconds applies instead of 4.
  play(3, 1);
  playFrame();
  play(1, 1);
  playFrame();
  ASSERT_TRUE(gameEndEngine::isGameOver);
  EXPECT_NEAR(untilPanel(e), 8, 0.06);
  EXPECT_EQ(panelsShown(e), "win ");
  EXPECT_EQ(services->scores(),
            (std::vector<Report>{{GameServiceIds::leaderboard_competition, 30}}));
  EXPECT_EQ(services->achievements(),
            (std::vector<Report>{{GameServiceIds::achievement_game_30_winner, 100}}));
}

TEST_F(EndScreen, ALostGameShowsTheLosePanelAndPlayAgainReloadsTheSameGame) {
  arcadeGame(3, 1);  // index 21: 8 throws, target 6, scene 15
  gameEndEngine& e = openGame();
  play(8, 3);
  EXPECT_NEAR(untilPanel(e), 8, 0.06);
  EXPECT_EQ(panelsShown(e), "lose ");
  EXPECT_EQ(e.textShootCount->text, "8");
  // 3 hits in 8 throws are 37.5 percent; the fraction is dropped, not rounded up.
  EXPECT_EQ(e.textShootRate->text, "%37");
  EXPECT_EQ(sounds(), (std::vector<std::string>{"whistle", "lose"}));
  EXPECT_TRUE(services->achievements().empty());
  EXPECT_TRUE(services->scores().empty());

  e.actionPlayAgain();
  EXPECT_TRUE(shown(e.panelLoading));
  EXPECT_TRUE(gameEndEngine::paused);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"menu"}));
  // The button only asks for the scene; the load is carried out in the next frame.
  playFrame();
  EXPECT_EQ(scenes.loaded, (std::vector<int>{15}));
  EXPECT_EQ(run->currentGame, 1);
}

TEST_F(EndScreen, HitsThatFallBackBelowTheTargetBeforeTheCheckLetPlayGoOn) {
  arcadeGame(1, 5);  // 8 throws, target 2
  gameEndEngine& e = openGame();
  play(2, 2);
  playFrame();
  ASSERT_TRUE(gameEndEngine::isGameOver);
  gameSeconds(1);
  takeBack();  // a ball rolled out of its zone
  // By now 2.2 seconds have passed since the winning hit. The result is checked again after the
  // ball was taken back at 1 second and before this point, which is ahead of the panel's 4
  // seconds.
  gameSeconds(1.2);
  EXPECT_FALSE(gameEndEngine::isGameOver) << "the final check gave the game back";
  EXPECT_FALSE(shown(e.panelEnd));
  EXPECT_TRUE(sounds().empty()) << "no whistle";
  // The score had fallen to 1, so this hit reaches the target of 2 again. The throws keep adding
  // up, 2 + 1 = 3, which makes the rate 2 of 3, shown as 66.
  play(1, 1);
  EXPECT_NEAR(untilPanel(e), 4, 0.06);
  EXPECT_EQ(panelsShown(e), "win ");
  EXPECT_EQ(e.textShootCount->text, "3");
  EXPECT_EQ(e.textShootRate->text, "%66");
}

TEST_F(EndScreen, AShotThatLandsWhileTheLastBallsSettleTurnsALossIntoAWin) {
  arcadeGame(1, 5);  // 8 throws, target 2
  gameEndEngine& e = openGame();
  play(8, 1);
  playFrame();
  ASSERT_TRUE(gameEndEngine::isGameOver);
  // The last ball, still in the air, drops into the basket a second later.
  GameObject* basket = object("Basket");
  // A trigger lets the ball pass through and only reports the contact, which is what raises the
  // score in CountsBalls below.
  auto* zone = basket->addComponent<BoxCollider>();
  zone->size = {1, 1, 1};
  zone->isTrigger = true;
  struct CountsBalls : Component {
    void OnTriggerEnter(GameObject&) override { hit(); }
  };
  basket->addComponent<CountsBalls>();
  GameObject* ball = object("BALL_7");
  // The ball falls from 5 to the top of the one-metre zone, at 0.5, in about a second. Its hit
  // therefore comes well inside the 8 seconds of settling and raises the score from 1 to 2.
  ball->transform().setPosition({0, 5, 0});
  ball->addComponent<SphereCollider>()->radius = 0.2f;
  ball->addComponent<Rigidbody>();
  EXPECT_NEAR(untilPanel(e), 8, 0.1);
  EXPECT_EQ(scoreBoardEngine::score, 2);
  EXPECT_EQ(panelsShown(e), "win ");
}

class PracticeEnd : public EndScreen {
 protected:
  // A practice game of catalogue index 1 (three stars at 17) played to its 20th throw.
  gameEndEngine& practiceGame(int score) {
    // EXPECT is used because ASSERT needs a function returning void, and this one returns the
    // screen.
    EXPECT_TRUE(run->startPracticeGame(1));
    gameEndEngine& e = openGame();
    // The first 19 throws carry the whole score, which shows that hits alone do not end practice;
    // the 20th throw, without a hit, does.
    play(19, score);
    playFrame();
    EXPECT_FALSE(gameEndEngine::isGameOver) << "reaching the practice target does not end practice";
    play(1, 0);
    return e;
  }
  // Each star picture shown and each sound, with the game seconds since the panel showed.
  std::vector<std::pair<double, std::string>> starShow(gameEndEngine& e, double seconds) {
    // The caller has just waited for the panel, so this moment is the frame in which it appeared,
    // and the times below count from there.
    double opened = world->time();
    std::vector<std::pair<double, std::string>> changes;
    std::string last = e.practiceImageStar->sprite;
    while (world->time() - opened < seconds) {
      playFrame();
      // Sounds are noted before the picture of the same frame, which fixes the order of entries
      // that share a time.
      for (const std::string& s : sounds()) changes.push_back({world->time() - opened, "+" + s});
      if (e.practiceImageStar->sprite != last)
        changes.push_back({world->time() - opened, e.practiceImageStar->sprite});
      last = e.practiceImageStar->sprite;
    }
    return changes;
  }
};

TEST_F(PracticeEnd, TwoStarsAppearInTurnWithTwoCoinsAndANewBestIsStoredAndReported) {
  // The best scores are stored by game index with dashes between them, so the game played here,
  // index 1, starts with a best of 9.
  writeStore(R"({"GAMESCORES":"5-9-20"})");
  gameEndEngine& e = practiceGame(12);
  EXPECT_NEAR(untilPanel(e), 8, 0.06);
  EXPECT_EQ(panelsShown(e), "practice ");
  EXPECT_EQ(e.textPracticeScore->text, "12");
  EXPECT_EQ(e.goNewHighScore->text, languageManager::instance->GetText("nhs"));
  EXPECT_FALSE(e.goNewHighScore->text.empty());
  EXPECT_EQ(e.textShootRate->text, "%60");
  EXPECT_EQ(storedOnDisk().getString("GAMESCORES").substr(0, 8), "5-12-20-");
  // The arcade leaderboard gets the sum of all the best scores after the new one is stored: 5 + 12
  // + 20 = 37.
  EXPECT_EQ(services->scores(), (std::vector<Report>{{GameServiceIds::leaderboard_arcade, 37}}));
  EXPECT_EQ(sounds(), (std::vector<std::string>{"whistle"})) << "practice has no win or lose sound";
  auto changes = starShow(e, 3);
  const std::vector<std::pair<double, std::string>> expected = {
      {0.5, "stars-0"}, {0.9, "+coinflic"}, {1.0, "stars-1"}, {1.4, "+coinflic"}, {1.5, "stars-2"}};
  // The empty picture comes at 0.5 seconds and a star every half second after it, each with its
  // coin sound 0.1 seconds ahead. The sizes are compared first because the loop indexes both
  // lists.
  ASSERT_EQ(changes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(changes[i].first, expected[i].first, 0.06) << i;
    EXPECT_EQ(changes[i].second, expected[i].second) << i;
  }
  EXPECT_FALSE(shown(e.practiceImageStarCup));
  EXPECT_EQ(trophyEngine::getScore(1), 0);
  ASSERT_EQ(analyticsNames(), (std::vector<std::string>{"eventGameFinish"}));
  EXPECT_EQ(analytics->events()[0].params.at("data"),
            "rank: 2scene: 8, isWin: False, enjoyMode: True");
}

TEST_F(PracticeEnd, ThreeStarsWinTheGamesTrophyMarkOnlyOnce) {
  gameEndEngine& first = practiceGame(17);
  untilPanel(first);
  gameSeconds(3);
  EXPECT_EQ(first.practiceImageStar->sprite, "stars-3");
  EXPECT_TRUE(shown(first.practiceImageStarCup));
  EXPECT_EQ(trophyEngine::getScore(1), 1);
  EXPECT_EQ(storedOnDisk().getString("GAMETROPHYSTAR").substr(0, 4), "0-1-");

  // Replacing the world destroys the first screen, so the reference first must not be used from
  // here on. The trophy mark lives in the store and not in the world, which is what the second
  // game relies on.
  world = std::make_unique<World>(WorldSettings{2.0, 0.02});
  startPlayers();
  gameEndEngine& second = practiceGame(18);
  untilPanel(second);
  gameSeconds(3);
  EXPECT_EQ(second.practiceImageStar->sprite, "stars-3");
  EXPECT_FALSE(shown(second.practiceImageStarCup)) << "the mark was won before";
}

TEST_F(PracticeEnd, AScoreEqualToTheBestIsNoRecord) {
  writeStore(R"({"GAMESCORES":"0-12"})");
  gameEndEngine& e = practiceGame(12);
  untilPanel(e);
  // Only a score above the stored best is a record. An equal one leaves the text empty, reports
  // nothing and keeps 12.
  EXPECT_EQ(e.goNewHighScore->text, "");
  EXPECT_TRUE(services->scores().empty());
  EXPECT_EQ(practiceEngine::getScore(1), 12);
}

TEST_F(EndScreen, ADuelGameMovesOnWithoutAPanelAfterItsThrowsOrItsClock) {
  ASSERT_TRUE(run->startMultiGame(57, "Bob", 3, 0, "4-17-33"));
  gameEndEngine& first = openGame();
  play(20, 5);
  // The screen goes with the scene it leaves, so the panel is watched until then.
  ObjectRef panel = first.panelEnd;
  bool panelShown = false;
  // The condition is evaluated as frames pass, so besides waiting for the load it also remembers
  // whether the panel was visible at any moment on the way.
  EXPECT_NEAR(secondsUntil([&] {
                panelShown = panelShown || shown(panel);
                return !scenes.loaded.empty();
              }),
              8, 0.06);
  EXPECT_FALSE(panelShown);
  EXPECT_EQ(scenes.loaded, (std::vector<int>{17}));
  EXPECT_EQ(multiEndEngine::score, 5);
  EXPECT_EQ(multiEndEngine::shootedCount, 20);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"whistle", "menu"}));
  EXPECT_TRUE(analytics->events().empty());

  // The second game runs out of time after 12 throws.
  gameEndEngine& second = openGame();
  play(12, 4);
  // Set by hand in place of a running clock. Only 12 of the 20 throws are used, so the game can
  // end here through time alone, and the wait is 6 seconds instead of 8.
  gameEndEngine::isTimeOver = true;
  panel = second.panelEnd;
  EXPECT_NEAR(secondsUntil([&] {
                panelShown = panelShown || shown(panel);
                return scenes.loaded.size() == 2;
              }),
              6, 0.06);
  EXPECT_FALSE(gameEndEngine::isTimeOver) << "taken by the ending";
  EXPECT_FALSE(panelShown);
  EXPECT_EQ(scenes.loaded.back(), 49);
  // The totals run across the games of the duel: 5 + 4 hits and 20 + 12 throws.
  EXPECT_EQ(multiEndEngine::score, 9);
  EXPECT_EQ(multiEndEngine::shootedCount, 32);

  // The last game leads to the duel's result.
  openGame();
  play(20, 0);
  secondsUntil([&] { return scenes.loaded.size() == 3; });
  // With no game left in the list of three, the next scene is the duel's result, 34. Twenty throws
  // without a hit still count, bringing the total from 32 to 52.
  EXPECT_EQ(scenes.loaded.back(), 34);
  EXPECT_EQ(multiEndEngine::shootedCount, 52);
}

TEST_F(EndScreen, TimeOverMeansNothingOutsideDuelsAndEvents) {
  arcadeGame(1, 0);
  gameEndEngine& e = openGame();
  gameEndEngine::isTimeOver = true;
  // Longer than any of the waits before a panel or a load, so an ending set off by the flag would
  // have shown by now.
  gameSeconds(10);
  EXPECT_FALSE(gameEndEngine::isGameOver);
  EXPECT_FALSE(shown(e.panelEnd));
  EXPECT_TRUE(scenes.loaded.empty());
}

TEST_F(EndScreen, HomeLeadsToTheMenuOrAddsTheGameToTheRunAndOpensItsResult) {
  struct Case {
    const char* mode;
    int duelId;  // -1: an arcade run
    int expectedScene;
  };
  const Case cases[] = {{"arcade", -1, 1}, {"duel", 57, 34}, {"event", 0, 98}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // The list of loads outlives the world, so it is emptied for the comparison with a single
    // scene below.
    scenes.loaded.clear();
    world = std::make_unique<World>(WorldSettings{2.0, 0.02});
    world->setSceneSource(&scenes);
    startPlayers();
    if (c.duelId < 0) {
      arcadeGame(1, 0);
    } else {
      ASSERT_TRUE(run->startMultiGame(c.duelId, "", 0, 13, "4-17"));
      // Set after the run has started, these stand for the games already played. Going home after
      // 2 throws and 1 hit must add the unfinished game to them, giving 4 and 22.
      multiEndEngine::score = 3;
      multiEndEngine::shootedCount = 20;
    }
    gameEndEngine& e = openGame();
    play(2, 1);
    e.actionGoHome();
    playFrame();
    EXPECT_EQ(scenes.loaded, (std::vector<int>{c.expectedScene}));
    if (c.duelId >= 0) {
      EXPECT_EQ(multiEndEngine::score, 4);
      EXPECT_EQ(multiEndEngine::shootedCount, 22);
    }
  }
}

TEST_F(EndScreen, TheTenthWonGamesNextButtonOpensTheWinnerScreen) {
  arcadeGame(1, 8);
  gameEndEngine& ninth = openGame();
  ninth.actionNextGame();
  playFrame();
  EXPECT_EQ(scenes.loaded, (std::vector<int>{9}));
  // Loading a scene took the previous screen with it, so the tenth game needs a screen of its own.
  // Its button then leads to scene 2 instead of another game.
  gameEndEngine& tenth = openGame();
  tenth.actionNextGame();
  playFrame();
  EXPECT_EQ(scenes.loaded, (std::vector<int>{9, 2}));
}

TEST_F(EndScreen, PauseFreezesBodiesAndEveryWaitUntilContinueRestoresTheClock) {
  arcadeGame(1, 5);  // 8 throws, target 2
  gameEndEngine& e = openGame();
  GameObject* ball = object("BALL_2");
  ball->transform().setPosition({0, 50, 0});
  ball->addComponent<SphereCollider>()->radius = 0.2f;
  ball->addComponent<Rigidbody>();
  play(2, 2);
  gameSeconds(1);
  ASSERT_TRUE(gameEndEngine::isGameOver);
  e.actionPause();
  EXPECT_TRUE(gameEndEngine::paused);
  EXPECT_TRUE(shown(e.btnPlay));
  EXPECT_FALSE(shown(e.btnPause));
  EXPECT_EQ(world->timeScale(), 0);
  double clock = world->time();
  Vec3 where = ball->transform().position();
  // At the normal scale of 2 this would be 30 game seconds, far more than the 3 that are left of
  // the wait.
  playFrame(600);  // fifteen real seconds
  EXPECT_EQ(world->time(), clock);
  EXPECT_EQ(ball->transform().position(), where);
  EXPECT_FALSE(shown(e.panelEnd)) << "the finishing wait does not elapse";
  e.actionPause();  // pressed again: the saved time scale stays the running one
  e.actionContinue();
  EXPECT_FALSE(gameEndEngine::paused);
  EXPECT_FALSE(shown(e.btnPlay));
  EXPECT_TRUE(shown(e.btnPause));
  // Had the second press saved the scale it found, 0, continuing would leave the world frozen.
  EXPECT_EQ(world->timeScale(), 2);
  // One of the 4 seconds had passed before the pause, so 3 remain; the wait resumes where it
  // stopped instead of starting over.
  EXPECT_NEAR(untilPanel(e), 3, 0.06);
  EXPECT_LT(ball->transform().position().y, where.y);
}

TEST_F(EndScreen, LeavingWhilePausedRestoresARunningClockForTheNextScene) {
  arcadeGame(1, 0);
  gameEndEngine& e = openGame();
  e.actionPause();
  e.actionGoHome();
  // Checked before the next frame: the scale is restored by the button itself, ahead of the load,
  // while the paused flag stays set.
  EXPECT_EQ(world->timeScale(), 2);
  EXPECT_TRUE(gameEndEngine::paused) << "held until the next game's indicator lets go";
  playFrame();
  EXPECT_EQ(scenes.loaded, (std::vector<int>{1}));
}

}  // namespace
}  // namespace varnok::playtest
