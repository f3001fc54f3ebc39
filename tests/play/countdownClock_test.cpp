// The countdown and the game clock on a small scene built here: only duel and event games have
// them; the countdown holds play for 5.5 seconds, the clock adds its ticks to the run's time.
#include <string>
#include <utility>
#include <vector>

#include "duels/multiEndEngine.hpp"
#include "play/PlayFixture.hpp"
#include "play/startCountdownEngine.hpp"
#include "play/timeTimer.hpp"

namespace varnok::playtest {
namespace {

// Steps simulated time through a duel, event, arcade or practice game and watches the countdown
// and the clock. A test first starts a run, because openGame builds the scene objects and plays
// the first frame under the kind of game already chosen. After that the results are read from the
// label, the panels, the recorded sounds and the static state shared with the rest of play:
// gameEndEngine's paused, isGameOver and isTimeOver, and multiEndEngine's running totals.
class CountdownAndClock : public PlayTest {
 protected:
  // The countdown with three pictures, the pause buttons and the clock of a game scene.
  void openGame(int startTime = 90) {
    btnPlay = object("BtnPlay", nullptr, false);
    btnPause = object("BtnPause");
    countdownPanel = object("PanelCountdown", nullptr, false);
    countdown = object("Countdown")->addComponent<startCountdownEngine>();
    countdown->panelCountdown = countdownPanel;
    countdown->buttonPlay = btnPlay;
    countdown->buttonPause = btnPause;
    // The order of this list is the order of showing: Count3 comes first and Count1 last.
    for (const char* name : {"Count3", "Count2", "Count1"})
      countdown->images.push_back(object(name, countdownPanel));
    timerPanel = object("PanelTimer");
    clock = object("GameTimer")->addComponent<timeTimer>();
    clock->panelTimer = timerPanel;
    clock->timeText = label("TimeText", timerPanel);
    clock->startTime = startTime;
    // The references above must be set before this frame, since the components start in it;
    // straight after openGame(90) the time label is expected to read 90.
    playFrame();
  }
  // Searches the world by name instead of using countdownPanel, because a plain pointer cannot
  // tell that its object has been destroyed.
  bool countdownExists() const {
    bool found = false;
    world->visitAll([&](GameObject& o) { found = found || o.name() == "PanelCountdown"; });
    return found;
  }
  // Each name is followed by a space, so the caller can append "held" directly. It is asked only
  // while the panel exists, as the pictures are the panel's children.
  std::string picturesShown() const {
    std::string s;
    for (const ObjectRef& image : countdown->images)
      if (shown(image)) s += image->name() + " ";
    return s;
  }

  GameObject *btnPlay = nullptr, *btnPause = nullptr, *countdownPanel = nullptr,
             *timerPanel = nullptr;
  startCountdownEngine* countdown = nullptr;
  timeTimer* clock = nullptr;
};

TEST_F(CountdownAndClock, ArcadeAndPracticeGamesDropBothAtOnceAndNeverHoldPlay) {
  for (bool practice : {false, true}) {
    SCOPED_TRACE(practice ? "practice" : "arcade");
    // Each round gets a new world, so the objects and the elapsed time of the arcade round cannot
    // leak into the practice round.
    world = std::make_unique<World>(WorldSettings{2.0, 0.02});
    startPlayers();
    ASSERT_TRUE(practice ? run->startPracticeGame(3) : run->startGame());
    openGame();
    EXPECT_FALSE(countdownExists());
    EXPECT_FALSE(shown(timerPanel));
    EXPECT_FALSE(clock->enabled());
    EXPECT_TRUE(shown(btnPause)) << "the game can be paused";
    gameSeconds(8);
    EXPECT_FALSE(gameEndEngine::paused);
    EXPECT_EQ(multiEndEngine::multiTime, 0);
    EXPECT_TRUE(PlayedSounds::get().take().empty());
  }
}

TEST_F(CountdownAndClock, ADuelCountdownShowsItsPicturesInTurnAndReleasesPlayWithTheWhistle) {
  ASSERT_TRUE(run->startMultiGame(57, "Bob", 3, 0, "4-17-33"));
  // Read before openGame, which plays one frame of 0.05 game seconds; that is why the first change
  // is expected at 0.05 and not at 0.
  double opened = world->time();
  openGame();
  EXPECT_FALSE(shown(btnPlay));
  EXPECT_FALSE(shown(btnPause)) << "a duel game cannot be paused";
  std::vector<std::pair<double, std::string>> changes;
  std::string last;
  while (world->time() - opened < 6.5) {
    std::string now = countdownExists() ? "panel " + picturesShown() : "";
    if (gameEndEngine::paused) now += "held";
    for (const std::string& s : PlayedSounds::get().take()) now += " +" + s;
    // Only differences are kept. A sound is in the text for a single frame, because take() empties
    // the record, so one sound gives two entries: Count3 with "+menu" at 1.5, then the same text
    // without it at 1.55.
    if (now != last) changes.push_back({world->time() - opened, now});
    last = now;
    playFrame();
  }
  const std::vector<std::pair<double, std::string>> expected = {{0.05, "panel held"},
                                                                {1.5, "panel Count3 held +menu"},
                                                                {1.55, "panel Count3 held"},
                                                                {2.5, "panel held"},
                                                                {3.0, "panel Count2 held +menu"},
                                                                {3.05, "panel Count2 held"},
                                                                {4.0, "panel held"},
                                                                {4.5, "panel Count1 held +menu"},
                                                                {4.55, "panel Count1 held"},
                                                                {5.5, " +whistle"},
                                                                {5.55, ""}};
  // The sizes must match before the loop, which indexes both lists by the length of the expected
  // one.
  ASSERT_EQ(changes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(changes[i].first, expected[i].first, 0.06) << i;
    EXPECT_EQ(changes[i].second, expected[i].second) << i;
  }
  EXPECT_FALSE(shown(btnPause)) << "still hidden after the countdown";
}

TEST_F(CountdownAndClock, AClockThatRunsOutAddsStartTimeTicksAndDeclaresTimeOver) {
  ASSERT_TRUE(run->startMultiGame(0, "", 0, 13, "4"));
  multiEndEngine::multiTime = 40;  // an earlier game of the run
  openGame(90);
  EXPECT_EQ(clock->timeText->text, "90");
  // The clock shows 90 at 6 seconds and drops by one every 2 seconds, so 85 appears at 16. Those
  // six values, 90 to 85, add six ticks to the earlier 40, giving 46.
  gameSeconds(6 + 2 * 5);
  EXPECT_EQ(clock->timeText->text, "85");
  EXPECT_EQ(multiEndEngine::multiTime, 46);
  EXPECT_FALSE(gameEndEngine::isTimeOver);
  EXPECT_GT(secondsUntil([] { return gameEndEngine::isTimeOver; }, 200), 0);
  // From 90 at 6 seconds, 0 is reached at 186, and time over follows one interval later at 188.
  // The total still grows by 90 and not 91.
  EXPECT_NEAR(world->time(), 6 + 2 * 91, 0.2);
  EXPECT_EQ(clock->timeText->text, "0");
  EXPECT_EQ(multiEndEngine::multiTime, 40 + 90);
  EXPECT_FALSE(clock->enabled());
  gameSeconds(10);
  EXPECT_EQ(multiEndEngine::multiTime, 130);
}

// The clock counts the value it shows when it notices the end: throws used up while 85 shows
// are noticed with the next value, 84, the seventh tick.
TEST_F(CountdownAndClock, AGameEndedByItsThrowsStopsTheClockWithoutTimeOver) {
  ASSERT_TRUE(run->startMultiGame(57, "Bob", 3, 0, "4-17-33"));
  openGame(90);
  gameSeconds(6 + 2 * 5 + 1);
  EXPECT_EQ(clock->timeText->text, "85");
  gameEndEngine::isGameOver = true;
  gameSeconds(30);
  EXPECT_EQ(clock->timeText->text, "84");
  EXPECT_EQ(multiEndEngine::multiTime, 7);
  EXPECT_FALSE(gameEndEngine::isTimeOver);
  EXPECT_FALSE(clock->enabled());
}

TEST_F(CountdownAndClock, TimeOverEndsTheDuelGameAndTheNextLoadsSixSecondsLater) {
  ASSERT_TRUE(run->startMultiGame(57, "Bob", 3, 0, "4-17-33"));
  object("ScoreBoard")->addComponent<scoreBoardEngine>();
  auto* end = object("GameEnd")->addComponent<gameEndEngine>();
  end->panelEnd = object("PanelEnd");
  openGame(3);
  throwBall(7);
  hit(2);
  // With a start time of 3 the clock shows 3, 2, 1 and 0 at 6, 8, 10 and 12 seconds, and time runs
  // out at 14, well within the limit of 20.
  EXPECT_GT(secondsUntil([] { return gameEndEngine::isGameOver; }, 20), 0);
  EXPECT_EQ(multiEndEngine::multiTime, 3);
  EXPECT_NEAR(secondsUntil([&] { return !scenes.loaded.empty(); }), 6, 0.06);
  EXPECT_EQ(scenes.loaded, (std::vector<int>{17}));
  EXPECT_EQ(multiEndEngine::score, 2);
  EXPECT_EQ(multiEndEngine::shootedCount, 7);
  EXPECT_FALSE(gameEndEngine::isTimeOver);
}

}  // namespace
}  // namespace varnok::playtest
