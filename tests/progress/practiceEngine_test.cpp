// The practice screen on a small scene built here: browsing wraps both ways, each game shows its
// best score and stars, a damaged store reads part by part, and a new best is stored whole.
#include "progress/practiceEngine.hpp"

#include <string>
#include <vector>

#include "flow/menu/MenuFixture.hpp"
#include "progress/StoredIntTable.hpp"

namespace varnok::menutest {
namespace {

// What the screen shows of one game.
struct Shown {
  std::string page, score, stars, picture;
  friend bool operator==(const Shown&, const Shown&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << s.page << " score " << s.score << " " << s.stars << " " << s.picture;
  }
};

class PracticeScreen : public MenuTest {
 protected:
  // The players are started before the test body, so a test may call the score functions without
  // opening the screen.
  PracticeScreen() { startPlayers(); }

  // The screen as the menu holds it, with 90 game pictures and 4 star pictures.
  practiceEngine& openScreen() {
    GameObject* panel = object("PanelPractice");
    loading = object("PanelLoading", nullptr, false);
    auto* screen = panel->addComponent<practiceEngine>();
    screen->panelLoading = loading;
    for (int i = 1; i <= 90; ++i) screen->sprites.push_back("game-" + std::to_string(i));
    // The index is the number of stars earned, from 0 to 3.
    screen->stars = {"stars-0", "stars-1", "stars-2", "stars-3"};
    screen->imageStar = image("ImageStar", panel);
    screen->btnGame = button("BtnGame", panel);
    screen->textPage = label("TextPage", panel);
    screen->textScore = label("TextScore", panel);
    screen->textTotalScore = label("TextTotalScore", panel);
    screen->btnLeft = &button("BtnLeft", panel)->gameObject();
    screen->btnRight = &button("BtnRight", panel)->gameObject();
    frame();
    return *screen;
  }

  Shown shown(practiceEngine& s) {
    return {s.textPage->text, s.textScore->text, s.imageStar->sprite, spriteOf(s.btnGame.get())};
  }

  // Set by openScreen() and null before it.
  GameObject* loading = nullptr;
};

TEST_F(PracticeScreen, NewDeviceShowsTheFirstGameWithNoScoreAndNoStarsSilently) {
  practiceEngine& s = openScreen();
  EXPECT_EQ(shown(s), (Shown{"1/90", "0", "stars-0", "game-1"}));
  EXPECT_EQ(s.textTotalScore->text, "0");
  // Showing the first game goes without the menu sound that each browsing step makes.
  EXPECT_TRUE(PlayedSounds::get().take().empty());
}

TEST_F(PracticeScreen, BrowsingWrapsFromTheFirstGameToTheLastAndBack) {
  practiceEngine& s = openScreen();
  s.navigation(-1);
  EXPECT_EQ(shown(s), (Shown{"90/90", "0", "stars-0", "game-90"}));
  s.navigation(1);
  EXPECT_EQ(shown(s).page, "1/90");
  s.navigation(1);
  EXPECT_EQ(shown(s).page, "2/90");
  EXPECT_EQ(PlayedSounds::get().take(), (std::vector<std::string>{"menu", "menu", "menu"}));
  // A step the buttons never make still lands on a game that exists.
  s.navigation(-95);
  // From page 2, index 1, the step gives 1 - 95 = -94. Wrapped into 0 to 89 that is 86, which is
  // page 87. A plain remainder would leave -4.
  EXPECT_EQ(shown(s).page, "87/90");
}

TEST_F(PracticeScreen, EachGameShowsItsBestScoreAndTheStarsItEarns) {
  // Games 1 and 2 ask 17 for three stars, games 3 and 4 ask 12.
  writeStore(R"({"GAMESCORES":"17-13-6-5"})");
  practiceEngine& s = openScreen();
  // The scores sit near the limits: 17 of 17 earns three stars, 13 of 17 two, 6 of 12 one, and 5
  // of 12 none.
  const std::vector<Shown> expected = {{"1/90", "17", "stars-3", "game-1"},
                                       {"2/90", "13", "stars-2", "game-2"},
                                       {"3/90", "6", "stars-1", "game-3"},
                                       {"4/90", "5", "stars-0", "game-4"}};
  for (const Shown& e : expected) {
    EXPECT_EQ(shown(s), e);
    s.navigation(1);
  }
  // 17 + 13 + 6 + 5 = 41. By now the screen has moved on to game 5, so the total does not depend
  // on the game shown.
  EXPECT_EQ(s.textTotalScore->text, "41");
}

TEST_F(PracticeScreen, ADamagedStoreReadsEachUnreadablePartAsZero) {
  struct Case {
    const char* stored;
    std::vector<int> firstScores;
    int total;
  };
  // In the third row the double hyphen leaves an empty part and the long number does not fit an
  // int. Both count as 0 but keep their places, so the 2 still lands in entry 4 and the total is 3
  // + 4 + 2 = 9.
  const Case cases[] = {
      {R"({"GAMESCORES":"5-x-7"})", {5, 0, 7, 0}, 12},
      {R"({"GAMESCORES":""})", {0, 0}, 0},
      {R"({"GAMESCORES":"3--4-99999999999-2"})", {3, 0, 4, 0, 2}, 9},
      {R"({"GAMESCORES":12})", {0}, 0},  // a number where the text belongs
      {R"({})", {0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Scores are reached through static functions and can outlive a screen, so they are reset
    // before the next store is written and opened.
    resetScreenStatics();
    writeStore(c.stored);
    practiceEngine& s = openScreen();
    for (size_t i = 0; i < c.firstScores.size(); ++i)
      EXPECT_EQ(practiceEngine::getScore(static_cast<int>(i)), c.firstScores[i]) << i;
    EXPECT_EQ(s.textTotalScore->text, std::to_string(c.total));
    // No row reaches the last entry, so it has to read 0 and not something left from another case.
    EXPECT_EQ(practiceEngine::getScore(89), 0);
  }
}

TEST_F(PracticeScreen, ANewBestIsStoredAsNinetyNumbersAndRaisesTheTotal) {
  writeStore(R"({"GAMESCORES":"1-2-3-4-8"})");
  openScreen();
  // The total is 1 + 2 + 3 + 4 + 8 = 18 here. Raising entry 4 from 8 to 11 adds the difference of
  // 3, not the whole 11.
  int before = practiceEngine::getSumScore();
  practiceEngine::setScore(4, 11);

  std::string stored = storedOnDisk().getString("GAMESCORES");
  std::vector<std::string> parts = storedtable::split(stored);
  // Five numbers were stored, but writing fills the table up to its full 90.
  ASSERT_EQ(parts.size(), 90u) << stored;
  EXPECT_EQ(stored.substr(0, 12), "1-2-3-4-11-0");
  EXPECT_EQ(practiceEngine::getSumScore(), before + 3);
}

TEST_F(PracticeScreen, ABestScoreWrittenBeforeTheScreenWasShownKeepsTheStoredOnes) {
  writeStore(R"({"GAMESCORES":"4-5-6"})");
  // No screen has been opened, so the stored scores must be read before the table is written back
  // whole. Otherwise entries 0 to 2 would be lost to zeros.
  practiceEngine::setScore(10, 3);
  storedtable::Table onDisk{};
  storedtable::load(storedOnDisk().getString("GAMESCORES"), onDisk);
  EXPECT_EQ(onDisk[0], 4);
  EXPECT_EQ(onDisk[2], 6);
  EXPECT_EQ(onDisk[10], 3);
}

TEST_F(PracticeScreen, GamesOutsideTheCatalogueAreNeitherReadNorWritten) {
  platformtest::LogCapture log;
  // Valid indexes run from 0 to 89, so 90 and -1 are the nearest ones outside on either side.
  practiceEngine::setScore(90, 5);
  practiceEngine::setScore(-1, 5);
  EXPECT_EQ(practiceEngine::getScore(90), 0);
  EXPECT_EQ(practiceEngine::getScore(-1), 0);
  // A refused score must not create the table either, so the key stays absent.
  EXPECT_FALSE(storedOnDisk().hasKey("GAMESCORES"));
  EXPECT_EQ(log.lines().size(), 2u) << log.text();
}

TEST_F(PracticeScreen, OpeningAGameTwiceStartsItsPracticeRunOnce) {
  practiceEngine& s = openScreen();
  // Four steps from page 1 reach page 5, which is index 4.
  for (int i = 0; i < 4; ++i) s.navigation(1);
  PlayedSounds::get().take();
  s.actionOpenPracticeGame();
  // The repeated press falls before the frame that loads the scene and must not start a second
  // run.
  s.actionOpenPracticeGame();
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_EQ(PlayedSounds::get().take(), std::vector<std::string>{"menu"});
  frame();
  // Catalogue game 5 (index 4) is played by scene 11, with 20 throws and its practice target.
  EXPECT_EQ(scenes.loaded, std::vector<int>{11});
  EXPECT_TRUE(utilityEngine::enjoyMode);
  // The first value is the index in the catalogue, counted from 0, so the game on page 5 has 4
  // here.
  EXPECT_EQ(run->getCurrentGame(), (varnokGame{4, 11, 20, 16}));
}

TEST_F(PracticeScreen, TheGameBrowsedLastIsShownOnTheNextVisit) {
  practiceEngine& first = openScreen();
  for (int i = 0; i < 6; ++i) first.navigation(1);
  // The component goes with its panel once the frame has passed, so page 7 has to come from state
  // that outlives the screen.
  world->destroy(&first.gameObject());
  frame();
  practiceEngine& again = openScreen();
  EXPECT_EQ(shown(again).page, "7/90");
}

}  // namespace
}  // namespace varnok::menutest
