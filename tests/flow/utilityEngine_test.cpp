// The run state: the catalogue tables, the three run builders, the cursor, the practice star
// rule and the flow's device preferences, including what a later start reads back from disk.
#include "flow/utilityEngine.hpp"

#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/FlowFixture.hpp"
#include "platform/analytics/AnalyticsSink.hpp"

namespace varnok::flowtest {
namespace {

// Gives the scene numbers in playing order, which lets a test compare a run without spelling out
// throws and targets.
std::vector<int> scenesOf(const utilityEngine& u) {
  std::vector<int> out;
  for (const varnokGame& g : u.gameList) out.push_back(g.gameSceneNumber);
  return out;
}

// --- the catalogue

using GameCatalogue = FlowTest;

// Scenes 3 to 32 and 37 to 96 make 30 + 60 = 90 game scenes. The numbers between and after them,
// such as 33 to 36, 97 and 98, belong to menu and result screens.
TEST_F(GameCatalogue, EveryGameSceneIsPlayedByExactlyOneGame) {
  utilityEngine u;
  // A multiset keeps repeated scenes; in a plain set a scene used twice would vanish and just the
  // missing one would be noticed.
  std::multiset<int> scenes(u.scene.begin(), u.scene.end());
  std::set<int> expected;
  for (int s = 3; s <= 32; ++s) expected.insert(s);
  for (int s = 37; s <= 96; ++s) expected.insert(s);
  EXPECT_EQ(scenes.size(), 90u);
  EXPECT_EQ(std::set<int>(scenes.begin(), scenes.end()), expected);
  for (int s : expected) EXPECT_EQ(scenes.count(s), 1u) << "scene " << s;
}

// A slipped digit in the throw or target column shows up here: exactly these eight games ask
// for at least as many hits as they give throws.
TEST_F(GameCatalogue, OnlyTheMultiKnockGamesAskAtLeastAsManyHitsAsThrows) {
  utilityEngine u;
  std::vector<int> found;
  for (int i = 0; i < utilityEngine::kGameCount; ++i) {
    size_t k = static_cast<size_t>(i);
    // Equality counts too: index 87 asks for 16 hits from 16 throws. Index 42 asks for 8 hits from
    // 5 throws, so one throw must score more than once.
    if (u.target[k] >= u.shootCount[k]) found.push_back(i);
    EXPECT_GT(u.target[k], 0) << "index " << i;
    // With a practice target of 0, a score of 0 would already meet the full target and earn three
    // stars.
    EXPECT_GT(u.practiceTarget[k], 0) << "index " << i;
  }
  EXPECT_EQ(found, (std::vector<int>{13, 27, 42, 49, 57, 64, 70, 87}));
}

// The tables are parallel and read by the same index, so a column shifted by one entry fails here.
// The samples run from the first game of cup 1 to the last of cup 9.
TEST_F(GameCatalogue, RowsReadAsTheLevelDesignGivesThem) {
  struct Row {
    int index, scene, shootCount, target, practiceTarget;
  };
  utilityEngine u;
  for (Row r : {Row{0, 5, 5, 3, 17}, Row{8, 3, 11, 9, 20}, Row{15, 26, 6, 1, 3},
                Row{42, 43, 5, 8, 24}, Row{64, 95, 9, 14, 36}, Row{73, 79, 13, 3, 5},
                Row{85, 74, 10, 2, 4}, Row{87, 90, 16, 16, 20}, Row{89, 96, 12, 4, 8}}) {
    size_t k = static_cast<size_t>(r.index);
    EXPECT_EQ(u.scene[k], r.scene) << "index " << r.index;
    EXPECT_EQ(u.shootCount[k], r.shootCount) << "index " << r.index;
    EXPECT_EQ(u.target[k], r.target) << "index " << r.index;
    EXPECT_EQ(u.practiceTarget[k], r.practiceTarget) << "index " << r.index;
  }
}

// --- run builders

using RunBuilders = FlowTest;

TEST_F(RunBuilders, ArcadeCupPlaysItsTenCatalogueGamesInOrder) {
  utilityEngine u;
  utilityEngine::cup = 1;
  // The practice run turns enjoyMode on first, so the check below proves that the arcade start
  // clears it.
  u.startPracticeGame(40);
  ASSERT_TRUE(u.startGame());
  EXPECT_EQ(scenesOf(u), (std::vector<int>{5, 8, 7, 10, 11, 12, 4, 6, 3, 9}));
  EXPECT_FALSE(utilityEngine::enjoyMode);
  EXPECT_FALSE(utilityEngine::isMultiplayerMode);

  utilityEngine::cup = 9;
  // A cursor left in the middle of the old run must go back to the first game.
  u.currentGame = 4;
  ASSERT_TRUE(u.startGame());
  EXPECT_EQ(u.currentGame, 0);
  ASSERT_EQ(u.gameList.size(), 10u);
  for (int rank = 0; rank < 10; ++rank) {
    // Cup 9 begins at (9 - 1) * 10 = 80 and ends at 89. In an arcade run rank is the position
    // within the cup, 0 to 9, and not the catalogue index.
    size_t i = static_cast<size_t>(80 + rank);
    EXPECT_EQ(u.gameList[static_cast<size_t>(rank)],
              (varnokGame{rank, u.scene[i], u.shootCount[i], u.target[i]}));
  }
  EXPECT_EQ(scenesOf(u), (std::vector<int>{84, 76, 87, 94, 71, 74, 82, 90, 68, 96}));
}

// Cups run from 1 to 9. The cup is checked before anything changes, so the practice run stays
// complete, its enjoyMode included.
TEST_F(RunBuilders, ArcadeRunOutsideTheNineCupsIsRefusedAndTheRunKept) {
  utilityEngine u;
  ASSERT_TRUE(u.startPracticeGame(7));
  for (int badCup : {0, 10, -1}) {
    utilityEngine::cup = badCup;
    EXPECT_FALSE(u.startGame());
    ASSERT_EQ(u.gameList.size(), 1u);
    EXPECT_EQ(u.gameList[0].rank, 7);
    EXPECT_TRUE(utilityEngine::enjoyMode);
  }
}

TEST_F(RunBuilders, PracticeRunIsOneGameWithTwentyThrowsAndThePracticeTarget) {
  utilityEngine u;
  ASSERT_TRUE(u.startPracticeGame(85));
  ASSERT_EQ(u.gameList.size(), 1u);
  // Index 85 has 10 throws and a target of 2 in an arcade run. Practice gives 20 throws and takes
  // the practice target, 4; rank is the catalogue index.
  EXPECT_EQ(u.gameList[0], (varnokGame{85, 74, 20, 4}));
  EXPECT_TRUE(utilityEngine::enjoyMode);
  EXPECT_FALSE(utilityEngine::isMultiplayerMode);
  EXPECT_TRUE(u.isLastGame());

  // Valid indexes are 0 to 89; one past either end is refused and the run of game 85 stays.
  EXPECT_FALSE(u.startPracticeGame(90));
  EXPECT_FALSE(u.startPracticeGame(-1));
  EXPECT_EQ(u.gameList[0].rank, 85);
}

TEST_F(RunBuilders, DuelRunFillsTheDuelStateAndPlaysTheServersList) {
  utilityEngine u;
  // Left-over results from an earlier duel, which the new start must set back to 0.
  multiEndEngine::score = 14;
  multiEndEngine::shootedCount = 30;
  multiEndEngine::multiTime = 77;
  ASSERT_TRUE(u.startMultiGame(57, "Bob", 3, 0, "4-17-33"));
  // The pieces are catalogue indexes: 4, 17 and 33 give scenes 11, 17 and 49. Rank is the position
  // in the list, and each game gets 20 throws and a target of 999.
  EXPECT_EQ(u.gameList,
            (std::vector<varnokGame>{{0, 11, 20, 999}, {1, 17, 20, 999}, {2, 49, 20, 999}}));
  EXPECT_TRUE(utilityEngine::enjoyMode);
  EXPECT_TRUE(utilityEngine::isMultiplayerMode);
  EXPECT_EQ(multiEndEngine::id, 57);
  EXPECT_EQ(multiEndEngine::multiCup, 0);
  EXPECT_EQ(multiEndEngine::username, "Bob");
  EXPECT_EQ(multiEndEngine::userChar, 3);
  EXPECT_EQ(multiEndEngine::score, 0);
  EXPECT_EQ(multiEndEngine::shootedCount, 0);
  EXPECT_EQ(multiEndEngine::multiTime, 0);

  // A list may hold a single piece, and an id of 0 with a cup number is accepted as well.
  ASSERT_TRUE(u.startMultiGame(0, "", 0, 14, "0"));
  EXPECT_EQ(u.gameList, (std::vector<varnokGame>{{0, 5, 20, 999}}));
  EXPECT_EQ(multiEndEngine::id, 0);
  EXPECT_EQ(multiEndEngine::multiCup, 14);
  EXPECT_EQ(multiEndEngine::username, "");

  // Leading zeros are allowed: "089" is index 89, scene 96, and "00" is index 0, scene 5.
  ASSERT_TRUE(u.startMultiGame(9, "Zoë", 1, 2, "089-00"));
  EXPECT_EQ(scenesOf(u), (std::vector<int>{96, 5}));
}

// The list comes from the server: one bad piece means the duel cannot be played as the
// opponent plays it, so nothing of the current run or duel state changes.
TEST_F(RunBuilders, DuelListWithABadPieceIsRefusedWhole) {
  utilityEngine u;
  utilityEngine::cup = 2;
  ASSERT_TRUE(u.startGame());
  u.currentGame = 3;
  multiEndEngine::id = 12;
  multiEndEngine::username = "Ann";
  multiEndEngine::score = 5;
  // A piece must be ASCII digits alone and at most 89. A looser number parser would let some of
  // these through, such as " 4", "+1" or "4.5"; "4-17-" has good pieces before the bad one, so the
  // list must be checked to its end before any state changes.
  for (const char* bad : {"", "4-x-33", "4--33", "4-17-", "-4", "90", "4-+1", " 4", "4 ",
                          "4-17-33-", "99999999999999999999", "4.5", "0x10", "١"}) {
    SCOPED_TRACE(std::string("list \"") + bad + "\"");
    EXPECT_FALSE(u.startMultiGame(57, "Bob", 3, 0, bad));
    // The same run is checked after every bad list, so a change made by one of them also shows in
    // the cases after it.
    EXPECT_EQ(u.gameList.size(), 10u);
    EXPECT_EQ(u.gameList[0].gameSceneNumber, 29);
    EXPECT_EQ(u.currentGame, 3);
    EXPECT_FALSE(utilityEngine::enjoyMode);
    EXPECT_FALSE(utilityEngine::isMultiplayerMode);
    EXPECT_EQ(multiEndEngine::id, 12);
    EXPECT_EQ(multiEndEngine::username, "Ann");
    EXPECT_EQ(multiEndEngine::score, 5);
  }
}

// --- the cursor

using Cursor = FlowTest;

// nextGame() moves the cursor and returns the scene to load, so its result and the cursor are
// checked together.
TEST_F(Cursor, NextGameMovesOnAndTheLastGameIsKnown) {
  utilityEngine u;
  ASSERT_TRUE(u.startGame());
  for (int i = 1; i < 10; ++i) {
    EXPECT_FALSE(u.isLastGame());
    EXPECT_EQ(u.nextGame(), u.gameList[static_cast<size_t>(i)].gameSceneNumber);
    EXPECT_EQ(u.currentGame, i);
    EXPECT_EQ(u.getCurrentGame().rank, i);
  }
  EXPECT_TRUE(u.isLastGame());
  // Past the end it stays on the last game rather than reading beyond the list.
  EXPECT_EQ(u.nextGame(), 9);  // cup 1 ends on scene 9
  EXPECT_EQ(u.currentGame, 9);

  ASSERT_TRUE(u.startMultiGame(57, "Bob", 3, 0, "4-17-33"));
  EXPECT_FALSE(u.isLastGame());
  EXPECT_EQ(u.nextGame(), 17);
  EXPECT_EQ(u.nextGame(), 49);
  EXPECT_TRUE(u.isLastGame());
}

// An empty list counts as being on the last game, so a caller that asks isLastGame() first does
// not try to move on. The current game then reads as a default varnokGame, even with a negative
// cursor.
TEST_F(Cursor, NoRunReadsAsAnEmptyLastGame) {
  utilityEngine u;
  EXPECT_TRUE(u.isLastGame());
  EXPECT_EQ(u.getCurrentGame(), varnokGame{});
  u.currentGame = -3;
  EXPECT_TRUE(u.isLastGame());
  EXPECT_EQ(u.getCurrentGame(), varnokGame{});
}

// --- practice stars

using PracticeStars = FlowTest;

// Three stars need the full target, two need three quarters and one needs half, both rounded down.
// For a target of 17 these are 17, 12 (from 12.75) and 8 (from 8.5); for 3 they are 3, 2 and 1. An
// index outside the catalogue earns none.
TEST_F(PracticeStars, ScoreAgainstFullThreeQuarterAndHalfTarget) {
  struct Case {
    int index, score, stars;
  };
  utilityEngine u;
  // Practice targets: index 0 is 17, index 15 is 3, index 85 is 4.
  for (Case c : {Case{0, 25, 3}, Case{0, 17, 3}, Case{0, 16, 2}, Case{0, 12, 2}, Case{0, 11, 1},
                 Case{0, 8, 1}, Case{0, 7, 0}, Case{0, 0, 0}, Case{0, -1, 0}, Case{15, 3, 3},
                 Case{15, 2, 2}, Case{15, 1, 1}, Case{15, 0, 0}, Case{85, 4, 3}, Case{85, 3, 2},
                 Case{85, 2, 1}, Case{85, 1, 0}, Case{-1, 50, 0}, Case{90, 50, 0}}) {
    EXPECT_EQ(u.decideStars(c.index, c.score), c.stars)
        << "index " << c.index << ", score " << c.score;
  }
}

// --- one run state per process

using RunStateLifetime = FlowTest;

TEST_F(RunStateLifetime, TheFirstInstanceSurvivesLoadsAndALaterOneRemovesItself) {
  utilityEngine& first = makeRunState();
  ASSERT_EQ(utilityEngine::instance.get(), &first);
  ASSERT_TRUE(first.startMultiGame(57, "Bob", 3, 0, "4-17-33"));
  // Moves the cursor off 0, so the check after the loads can tell a surviving run from a freshly
  // made one.
  first.nextGame();

  GameObject* secondObject = world.createObject("another utilityEngine");
  // Added through the registered type instead of the template, under a different object name so
  // that find() can tell the two apart.
  secondObject->addComponent(*TypeRegistry::global().find("utilityEngine"));
  // The duplicate takes its whole object with it, and this is visible once a frame has run.
  afterFrame();
  EXPECT_EQ(world.find("another utilityEngine"), nullptr);
  EXPECT_EQ(utilityEngine::instance.get(), &first);

  ASSERT_TRUE(world.loadSceneNow(36));
  ASSERT_TRUE(world.loadSceneNow(1));
  ASSERT_EQ(utilityEngine::instance.get(), &first);
  EXPECT_EQ(first.currentGame, 1);
  EXPECT_EQ(first.gameList.size(), 3u);
}

// --- preferences

using Preferences = FlowTest;

TEST_F(Preferences, NothingStoredReadsAsAFirstStart) {
  utilityEngine u;
  EXPECT_TRUE(u.getSound());
  // showRate() tells whether the player has agreed to rate, not whether to show the prompt; that
  // is needShowRate().
  EXPECT_FALSE(u.showRate());
  // With no count stored the value is 0, which is divisible by three. A normal start raises it to
  // 1 before the menu asks.
  EXPECT_TRUE(u.needShowRate());
  EXPECT_TRUE(u.showGameCenter());
  // Set against the expected result, so GetMultiState() has to overwrite it from the missing key's
  // default.
  utilityEngine::isMultiplayerMode = true;
  u.GetMultiState();
  EXPECT_FALSE(utilityEngine::isMultiplayerMode);
  // Reading the defaults must not write them into the store.
  EXPECT_EQ(prefs.getInt("GAMEOPENCOUNT", -1), -1);
}

TEST_F(Preferences, FlushedSettingsAreOnDiskAtOnce) {
  auto sink = std::make_unique<NullAnalyticsSink>();
  NullAnalyticsSink* analytics = sink.get();
  std::unique_ptr<AnalyticsSink> previous = AnalyticsSink::install(std::move(sink));
  utilityEngine u;
  u.setSound(0);
  u.setShowedRate(1);
  u.setGameCenter(false);
  // setShowedRate() is what sends eventRateShow. The events are read before the next line, because
  // restoring the previous sink destroys this one.
  EXPECT_EQ(analytics->events(), (std::vector<NullAnalyticsSink::Event>{{"eventRateShow", {}}}));
  AnalyticsSink::install(std::move(previous));
  EXPECT_FALSE(u.getSound());
  EXPECT_TRUE(u.showRate());
  EXPECT_FALSE(u.showGameCenter());
  PreferenceStore disk = storedOnDisk();
  EXPECT_EQ(disk.getInt("Sound", -1), 0);
  EXPECT_EQ(disk.getInt("RATEUS", -1), 1);
  // This key is stored the other way round: 1 means switched off, so setGameCenter(false) writes 1
  // and true writes 0.
  EXPECT_EQ(disk.getInt("GAMECENTER1", -1), 1);

  u.setSound(1);
  u.setGameCenter(true);
  EXPECT_TRUE(u.getSound());
  EXPECT_TRUE(u.showGameCenter());
  EXPECT_EQ(storedOnDisk().getInt("GAMECENTER1", -1), 0);
}

// splashStartGame() is the count's rise at a start, and it reaches the disk at once, so a start
// that ends early is still counted. The prompt falls due at 3 and 6.
TEST_F(Preferences, OpeningCountRisesByOneAndPromptsOnEveryThird) {
  utilityEngine u;
  std::vector<bool> prompt;
  for (int start = 1; start <= 6; ++start) {
    u.splashStartGame();
    EXPECT_EQ(storedOnDisk().getInt("GAMEOPENCOUNT", -1), start);
    prompt.push_back(u.needShowRate());
  }
  EXPECT_EQ(prompt, (std::vector<bool>{false, false, true, false, false, true}));
  // The argument is the old count and the stored result is one more; the count already in the
  // store, 6 here, is not used.
  u.increaseGameOpenCount(41);
  EXPECT_EQ(prefs.getInt("GAMEOPENCOUNT"), 42);
  // A damaged store holding the largest count does not wrap round to a negative one.
  u.increaseGameOpenCount(INT_MAX);
  EXPECT_EQ(prefs.getInt("GAMEOPENCOUNT"), INT_MAX);
}

// The section is written often, so it rides along with the next flush instead of its own.
TEST_F(Preferences, MultiStateSetsTheModeAndWaitsForTheNextFlush) {
  utilityEngine u;
  // Sets the static flag and the open store together, while the file stays as it was.
  u.SetMultiState(true);
  EXPECT_TRUE(utilityEngine::isMultiplayerMode);
  EXPECT_EQ(prefs.getInt("GAMEMULTIPLAYER"), 1);
  EXPECT_FALSE(storedOnDisk().hasKey("GAMEMULTIPLAYER"));
  // A flush writes the whole store, so saving the sound setting carries the waiting section to
  // disk as well.
  u.setSound(1);
  EXPECT_EQ(storedOnDisk().getInt("GAMEMULTIPLAYER", -1), 1);

  // Cleared by hand so that the next call has to bring the value back from the store.
  utilityEngine::isMultiplayerMode = false;
  u.GetMultiState();
  EXPECT_TRUE(utilityEngine::isMultiplayerMode);
  u.SetMultiState(false);
  EXPECT_FALSE(utilityEngine::isMultiplayerMode);
  // Turning the mode off stores a 0 instead of removing the key; the default of -1 would show a
  // removed one.
  EXPECT_EQ(prefs.getInt("GAMEMULTIPLAYER", -1), 0);
}

// For the first three keys just 1 counts as on, so 2 and -1 read as off. GAMECENTER1 is inverted:
// of these four values 0 alone leaves sign-in on.
TEST_F(Preferences, OnlyTheValueOneMeansOn) {
  utilityEngine u;
  struct Case {
    int stored;
    bool multi, rated, sound, signIn;
  };
  for (Case c : {Case{0, false, false, false, true}, Case{1, true, true, true, false},
                 Case{2, false, false, false, false}, Case{-1, false, false, false, false}}) {
    SCOPED_TRACE("stored " + std::to_string(c.stored));
    for (const char* key : {"GAMEMULTIPLAYER", "RATEUS", "Sound", "GAMECENTER1"})
      prefs.setInt(key, c.stored);
    u.GetMultiState();
    EXPECT_EQ(utilityEngine::isMultiplayerMode, c.multi);
    EXPECT_EQ(u.showRate(), c.rated);
    EXPECT_EQ(u.getSound(), c.sound);
    EXPECT_EQ(u.showGameCenter(), c.signIn);
  }
}

// A value of the wrong kind is treated like a missing key: sound falls back to on, and the count
// to 0.
TEST_F(Preferences, ATextUnderAnIntegerKeyReadsAsTheDefault) {
  utilityEngine u;
  prefs.setString("Sound", "off");
  prefs.setString("GAMEOPENCOUNT", "many");
  EXPECT_TRUE(u.getSound());
  // The rise starts from that 0 and replaces the text "many" with the integer 1, so the key is
  // usable again.
  u.splashStartGame();
  EXPECT_EQ(prefs.getInt("GAMEOPENCOUNT"), 1);
}

}  // namespace
}  // namespace varnok::flowtest
