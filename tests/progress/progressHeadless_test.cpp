// The progress screens through the real executable and scene files: practice browsing and a
// damaged score table, the cup choice with its locks, and the winner screen after a cup.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/menu/HeadlessGame.hpp"

namespace varnok::menutest {
namespace {

using platformtest::TempDir;

// Plays scripted sessions in the real game and checks the state it prints. startWith writes the
// stored progress into a temporary directory, or none for a null pointer, then runs the script
// after the intro. Each dump or prefs command yields one JSON line in run.lines, in script order.
// The tests therefore assert the exit status and the number of lines before they index into them,
// and a command added to a script shifts the lines after it. A wait follows the clicks that change
// scene, so the next dump sees the new one.
GameRun startWith(const char* prefs, const std::string& script) {
  TempDir data;
  if (prefs) platformtest::writeFile(data / "prefs.json", prefs);
  return runGame(data, std::string(kUntilIntroGone) + script);
}

TEST(ProgressHeadless, PracticeBrowsingWrapsFromTheFirstGameToTheNinetiethAndBack) {
  // Left from the first game must land on the ninetieth, and right from there on the first again;
  // the three dumps show both crossings.
  GameRun run = startWith(nullptr, "click BtnPractice\ndump\nclick BtnPracticeLeft\ndump\n"
                                   "click BtnPracticeRight\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 3u);
  const char* pages[] = {"1/90", "90/90", "1/90"};
  const char* pictures[] = {"games/game-01", "games/game-90", "games/game-01"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(shown(run.lines[i], "PanelPractice"));
    EXPECT_EQ(textOf(run.lines[i], "TextPracticePage"), pages[i]);
    EXPECT_EQ(spriteOf(run.lines[i], "BtnPracticeGame"), pictures[i]);
    EXPECT_EQ(textOf(run.lines[i], "TextPracticeScore"), "0");
    EXPECT_EQ(spriteOf(run.lines[i], "ImagePracticeStar"), "stars/stars-0");
  }
  EXPECT_EQ(textOf(run.lines[0], "TextTotalScoreTitle"), "TOTAL SCORE");
  EXPECT_EQ(run.lines[1]["sounds"], json::array({"menu"}));
}

TEST(ProgressHeadless, ADamagedScoreTableShowsEachUnreadablePartAsZero) {
  GameRun run = startWith(
      R"({"GAMESCORES":"17-x-7"})",
      "click BtnPractice\ndump\nclick BtnPracticeRight\ndump\nclick BtnPracticeRight\ndump\n"
      "click BtnPracticeRight\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 4u);
  // The second part is unreadable and the fourth game lies past the stored parts, and both count
  // as 0. The total is the same on all pages, 17 + 0 + 7 + 0 = 24.
  const char* scores[] = {"17", "0", "7", "0"};
  const char* stars[] = {"stars/stars-3", "stars/stars-0", "stars/stars-1", "stars/stars-0"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(textOf(run.lines[i], "TextPracticeScore"), scores[i]) << i;
    EXPECT_EQ(spriteOf(run.lines[i], "ImagePracticeStar"), stars[i]) << i;
    EXPECT_EQ(textOf(run.lines[i], "TextTotalScore"), "24");
  }
}

TEST(ProgressHeadless, BackFromAPracticeGameThePracticeScreenIsOpenOnTheSameGame) {
  GameRun run =
      startWith(nullptr, "click BtnPractice\nclick BtnPracticeRight\nclick BtnPracticeGame\n"
                         "click BtnPracticeGame\nwait 0.2\ndump\n"
                         "call navigationEngine.actionGoHome\nwait 0.2\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 2u);
  // Catalogue game 2 is played by scene 8, with 20 throws.
  EXPECT_EQ(run.lines[0]["scene"], 8);
  // The whole list is compared, so the run must hold exactly one game although the script presses
  // the game button twice.
  EXPECT_EQ(run.lines[0]["run"]["gameList"],
            json::parse(R"([{"rank":1,"gameSceneNumber":8,"shootCount":20,"target":17}])"));
  EXPECT_EQ(run.lines[1]["scene"], 1);
  // The script does not open practice again after going home, so the panel has to be open by
  // itself, on the page left behind.
  EXPECT_TRUE(shown(run.lines[1], "PanelPractice"));
  EXPECT_FALSE(shown(run.lines[1], "PanelLoading"));
  EXPECT_EQ(textOf(run.lines[1], "TextPracticePage"), "2/90");
}

TEST(ProgressHeadless, TheCupChoiceOpensOnTheFirstCupNotWonWithLaterCupsLocked) {
  // Two wins open cup 3, and one step right reaches the locked cup 4, whose start press must leave
  // the game in scene 1. Two steps left then reach cup 2, which is won already and still starts.
  GameRun run = startWith(
      R"({"GAMEWIN":2})",
      "click BtnCupChoice\ndump\nclick BtnCupRight\ndump\nclick BtnCupGame\nwait 0.2\ndump\n"
      "click BtnCupLeft\nclick BtnCupLeft\ndump\nclick BtnCupGame\nwait 0.2\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 5u);
  const json& opened = run.lines[0];
  EXPECT_TRUE(shown(opened, "PanelCompetition"));
  EXPECT_EQ(textOf(opened, "TextCupPage"), "3/9");
  EXPECT_EQ(textOf(opened, "TextCupName"), "GOLD TROPHY");
  EXPECT_EQ(spriteOf(opened, "BtnCupGame"), "trophy/cup-3");
  EXPECT_FALSE(shown(opened, "CupWonMark"));

  const json& locked = run.lines[1];
  EXPECT_EQ(textOf(locked, "TextCupPage"), "4/9");
  EXPECT_EQ(textOf(locked, "TextCupName"), "LOCKED");
  EXPECT_EQ(spriteOf(locked, "BtnCupGame"), "trophy/cup-locked");
  EXPECT_EQ(run.lines[2]["scene"], 1) << "a locked cup does not start";

  const json& won = run.lines[3];
  EXPECT_EQ(textOf(won, "TextCupPage"), "2/9");
  EXPECT_TRUE(shown(won, "CupWonMark"));
  // Cup 2 opens with catalogue game 10, played by scene 29.
  EXPECT_EQ(run.lines[4]["scene"], 29);
  EXPECT_EQ(run.lines[4]["run"]["cup"], 2);
}

TEST(ProgressHeadless, TheTrophyRoomShowsCupsWonAndStarsEarned) {
  GameRun run = startWith(R"({"GAMEWIN":4,"GAMETROPHYSTAR":"1-1-0-1"})",
                          "click BtnTrophies\ndump\nclick BtnShowStars\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 2u);
  // The cup page gives the number of wins, so cup 4 is in full colour and cup 5 is not.
  EXPECT_EQ(textOf(run.lines[0], "TextTrophyPage"), "4/9");
  EXPECT_EQ(objectNamed(run.lines[0], "TrophyCup4")["color"], json::array({1, 1, 1, 1}));
  EXPECT_NE(objectNamed(run.lines[0], "TrophyCup5")["color"], json::array({1, 1, 1, 1}));
  EXPECT_TRUE(shown(run.lines[0], "BtnShowStars"));
  // The star page counts the ones in 1-1-0-1, which makes 3. The place in the text picks the star:
  // the fourth is lit and the third is not.
  EXPECT_EQ(textOf(run.lines[1], "TextTrophyPage"), "3/90");
  EXPECT_EQ(objectNamed(run.lines[1], "TrophyStar04")["color"], json::array({1, 1, 1, 1}));
  EXPECT_NE(objectNamed(run.lines[1], "TrophyStar03")["color"], json::array({1, 1, 1, 1}));
  EXPECT_TRUE(shown(run.lines[1], "BtnShowTrophies"));
  EXPECT_FALSE(shown(run.lines[1], "TrophyCup1"));
}

// One unusable stored value costs only itself: the wins and stars beside it still show.
TEST(ProgressHeadless, ABadStoredValueIsResetAloneAndTheProgressBesideItShows) {
  struct Case {
    const char* prefs;
    const char* cupsPage;
    bool winKept;
    int openCountAfter;  // one more than the stored count, or than its default 0
  };
  // Neither 1e300 nor 1099511627776 fits an int, and that value alone falls back to its default.
  // In the first case the open count restarts at 0 and this start makes it 1; in the second the
  // wins are lost, but the valid count goes from 1 to 2.
  const Case cases[] = {
      {R"({"GAMEWIN":4,"GAMETROPHYSTAR":"1-1-0-1","GAMEOPENCOUNT":1e300})", "4/9", true, 1},
      {R"({"GAMEWIN":1099511627776,"GAMETROPHYSTAR":"1-1-0-1","GAMEOPENCOUNT":1})", "0/9", false,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefs);
    GameRun run = startWith(c.prefs, "click BtnTrophies\ndump\nclick BtnShowStars\ndump\nprefs\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_EQ(textOf(run.lines[0], "TextTrophyPage"), c.cupsPage);
    EXPECT_EQ(textOf(run.lines[1], "TextTrophyPage"), "3/90");
    const json& prefs = run.lines[2];
    EXPECT_EQ(prefs["GAMETROPHYSTAR"], "1-1-0-1");
    EXPECT_EQ(prefs.contains("GAMEWIN"), c.winKept) << prefs.dump();
    // Must stop the test here, because indexing a const json object with a missing key is not
    // allowed.
    ASSERT_TRUE(prefs.contains("GAMEOPENCOUNT")) << prefs.dump();
    EXPECT_EQ(prefs["GAMEOPENCOUNT"].get<int>(), c.openCountAfter);
  }
}

// Progress set by script lines before the first frame, as if stored by an earlier start.
TEST(ProgressHeadless, PrefLinesBeforeTheFirstFrameAreTheStoredProgressOfTheStart) {
  TempDir data;
  // The pref lines stand ahead of the intro part of the script, so they take effect before the
  // game first reads its progress. That is why startWith, which puts the intro first, is not used.
  GameRun run = runGame(
      data, std::string("pref GAMEWIN 4\npref GAMETROPHYSTAR 1-1-0-1\npref GAMEOPENCOUNT 6\n") +
                kUntilIntroGone + "click BtnTrophies\ndump\nclick BtnShowStars\ndump\nprefs\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 3u);
  EXPECT_EQ(textOf(run.lines[0], "TextTrophyPage"), "4/9");
  EXPECT_EQ(textOf(run.lines[1], "TextTrophyPage"), "3/90");
  EXPECT_EQ(run.lines[2]["GAMEOPENCOUNT"], 7) << "the start counted on from the stored count";
}

// The winner scene is opened directly after the cup is chosen: playing ten games is the level
// end screen's business.
TEST(ProgressHeadless, TheWinnerScreenRaisesTheCupsWonOnlyUpwardAndOffersTheWayOn) {
  struct Case {
    const char* prefs;
    const char* chooseCup;  // presses in the cup choice before starting
    int cup;
    int gameWinAfter;
    const char* offered;
    int sceneAfter;  // the first game of the cup that the offered button starts
  };
  // Five wins open the choice on cup 6. Three presses left choose cup 3, and winning it again must
  // leave the stored 5 alone; no press wins cup 6 and raises 5 to 6. Eight wins open cup 9, which
  // has no cup after it, so BtnAgain is offered in place of BtnNext.
  const Case cases[] = {
      {R"({"GAMEWIN":5})", "click BtnCupLeft\nclick BtnCupLeft\nclick BtnCupLeft\n", 3, 5,
       "BtnNext", 37},
      {R"({"GAMEWIN":5})", "", 6, 6, "BtnNext", 85},
      {R"({"GAMEWIN":8})", "", 9, 9, "BtnAgain", 84},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefs + std::string(" cup ") + std::to_string(c.cup));
    // The directory is held here and not inside startWith, since the analytics file in it is read
    // after the run and startWith's directory ends with its call.
    TempDir data;
    platformtest::writeFile(data / "prefs.json", c.prefs);
    // The cup has to be started before scene 2 is loaded, because the winner screen takes the cup
    // from the run. The lines are the winner screen, the stored values and the scene after the
    // offered button.
    GameRun run =
        runGame(data, std::string(kUntilIntroGone) + "click BtnCupChoice\n" + c.chooseCup +
                          "click BtnCupGame\nwait 0.2\nload 2\nwait 0.2\ndump\nprefs\nclick " +
                          c.offered + "\nwait 0.2\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 3u);
    const json& winner = run.lines[0];
    EXPECT_EQ(winner["scene"], 2);
    EXPECT_EQ(winner["run"]["cup"], c.cup);
    EXPECT_EQ(spriteOf(winner, "ImageTrophy"), "trophy/cup-" + std::to_string(c.cup));
    EXPECT_EQ(shown(winner, "BtnNext"), c.cup < 9);
    EXPECT_EQ(shown(winner, "BtnAgain"), c.cup == 9);
    EXPECT_FALSE(shown(winner, "PanelLoading"));
    EXPECT_EQ(textOf(winner, "TextWin"), "WINNER");
    EXPECT_EQ(textOf(winner, "TextLoading"), "Loading.");
    // Compares the last sound, since sounds of the presses before it may stand ahead in the list.
    EXPECT_EQ(winner["sounds"].back(), "winner");
    EXPECT_EQ(run.lines[1]["GAMEWIN"], c.gameWinAfter);
    EXPECT_EQ(run.lines[2]["scene"], c.sceneAfter);
    EXPECT_EQ(analyticsNames(data).back(), "eventWinGame" + std::to_string(c.cup));
  }
}

TEST(ProgressHeadless, TheWinnerScreenNamesTheCupJustWon) {
  // Two wins open the choice on cup 3, so GOLD shows that the screen names the cup just played and
  // not the one after it.
  GameRun run =
      startWith(R"({"GAMEWIN":2})", "click BtnCupChoice\nclick BtnCupGame\nwait 0.2\nload 2\n"
                                    "wait 0.2\ndump\nclick BtnHome\nwait 0.2\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(textOf(run.lines[0], "TextWinerText"), "GOLD TROPHY WINNER");
  EXPECT_EQ(textOf(run.lines[0], "TextRateUs"), "DO YOU LIKE THE GAME? RATE US");
  EXPECT_EQ(run.lines[1]["scene"], 1);
}

}  // namespace
}  // namespace varnok::menutest
