// The scoreboard on a small scene built here: each arcade target picks its board, hits and hits
// taken back show on the next physics step, a duel shows the run's total, throws left stop at 0.
#include "play/scoreBoardEngine.hpp"

#include <string>
#include <vector>

#include "duels/multiEndEngine.hpp"
#include "play/PlayFixture.hpp"

namespace varnok::playtest {
namespace {

// Checks what the scoreboard shows for the run's current game and how its shared counters decide
// that the game is over or won. A test first starts a game in the run, then calls openBoard,
// because the board copies that game in when it starts. After that hit, takeBack and throwBall
// change the counters, and playFrame has to follow before labels and marks are read, since the
// board refreshes them in the physics step. The counters are static and outlive a world, so
// replacing the world does not by itself clear them.
class ScoreBoard : public PlayTest {
 protected:
  // The board of the run's current game, as a game scene holds it.
  scoreBoardEngine& openBoard(int sceneBoardType = 0) {
    auto* b = object("ScoreBoard")->addComponent<scoreBoardEngine>();
    b->boardType = sceneBoardType;
    b->textShotCount = label("TextShotCount");
    b->textLvl = label("TextLvl");
    GameObject* board1 = object("ScoreBoard1");
    b->scoreBoard1 = board1;
    b->textScore = label("TextScore", board1);
    b->iScoreBoard1 = object("Mark", board1);
    GameObject* board2 = object("ScoreBoard2");
    b->scoreBoard2 = board2;
    for (int i = 0; i < 2; ++i)
      b->iScoreBoard2.push_back(object("Mark" + std::to_string(i), board2));
    GameObject* board3 = object("ScoreBoard3");
    b->scoreBoard3 = board3;
    for (int i = 0; i < 3; ++i)
      b->iScoreBoard3.push_back(object("Mark" + std::to_string(i), board3));
    playFrame(2);  // the first frame starts it, the next one's physics step shows the counts
    return *b;
  }
  void arcadeGame(int cup, int rank) {
    utilityEngine::cup = cup;
    ASSERT_TRUE(run->startGame());
    // The rank counts from 0: rank 5 takes five steps on from the first game, and the board then
    // shows level 6.
    for (int i = 0; i < rank; ++i) run->nextGame();
  }

  // Which panel shows, "1".."3" or "" for none.
  static std::string panelShown(const scoreBoardEngine& b) {
    // The digits are joined, so two panels open at once would give a string such as 13 and fail a
    // comparison with one digit.
    std::string s;
    if (shown(b.scoreBoard1)) s += "1";
    if (shown(b.scoreBoard2)) s += "2";
    if (shown(b.scoreBoard3)) s += "3";
    return s;
  }
  // The marks of the board in use as a string of x (shown) and . (hidden).
  static std::string marks(const scoreBoardEngine& b) {
    const std::vector<ObjectRef>* list = b.boardType == 2 ? &b.iScoreBoard2 : &b.iScoreBoard3;
    // Boards 0 and 1 have a single mark and return here; the list chosen above counts for the
    // boards with a row of marks.
    if (b.boardType < 2) return shown(b.iScoreBoard1) ? "x" : ".";
    std::string s;
    for (const ObjectRef& m : *list) s += shown(m) ? "x" : ".";
    return s;
  }
};

TEST_F(ScoreBoard, EachArcadeTargetPicksItsBoardAndTheGameIsCopiedIn) {
  struct Case {
    int cup, rank, target, throws, board;
  };
  // A target of 3 or 2 gets the board with that many marks, and the other targets here, 8, 1 and
  // 5, get board 1. The scene's own type is passed as 0, so the board found must come from the
  // target.
  const Case cases[] = {
      {1, 0, 3, 5, 3}, {1, 5, 2, 8, 2}, {1, 1, 8, 10, 1}, {2, 5, 1, 6, 1}, {1, 3, 5, 12, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("cup " + std::to_string(c.cup) + " rank " + std::to_string(c.rank));
    // A new world for each case leaves the previous board behind, so two boards do not follow the
    // same counters. startPlayers comes after each such replacement and before the run is used.
    world = std::make_unique<World>(WorldSettings{2.0, 0.02});
    startPlayers();
    arcadeGame(c.cup, c.rank);
    scoreBoardEngine& b = openBoard(0);
    EXPECT_EQ(b.boardType, c.board);
    EXPECT_EQ(panelShown(b), std::to_string(c.board));
    EXPECT_EQ(scoreBoardEngine::target, c.target);
    EXPECT_EQ(scoreBoardEngine::maxShootCount, c.throws);
    EXPECT_EQ(scoreBoardEngine::rank, c.rank);
    EXPECT_EQ(scoreBoardEngine::gameSceneNumber, run->getCurrentGame().gameSceneNumber);
    EXPECT_EQ(b.textLvl->text, std::to_string(c.rank + 1));
    EXPECT_EQ(b.textShotCount->text, std::to_string(c.throws));
  }
}

TEST_F(ScoreBoard, MarksFollowTheHitsAndATakenBackHitHidesItsMarkOnTheNextStep) {
  struct Case {
    int rank;                            // of cup 1
    std::vector<std::string> afterHits;  // marks after 0, 1, 2, ... hits
  };
  const Case cases[] = {
      {0, {"...", "x..", "xx.", "xxx", "xxx"}},  // target 3, and a hit beyond it
      {5, {"..", "x.", "xx", "xx"}},             // target 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("rank " + std::to_string(c.rank));
    world = std::make_unique<World>(WorldSettings{2.0, 0.02});
    startPlayers();
    arcadeGame(1, c.rank);
    scoreBoardEngine& b = openBoard();
    for (size_t hits = 0; hits < c.afterHits.size(); ++hits) {
      if (hits > 0) hit();
      playFrame();
      EXPECT_EQ(marks(b), c.afterHits[hits]) << hits << " hits";
    }
    takeBack();
    playFrame();
    // The last entry belongs to size - 1 hits, so one hit fewer is entry size - 2: with target 3,
    // four hits less one give entry 3, all three marks.
    EXPECT_EQ(marks(b), c.afterHits[c.afterHits.size() - 2]) << "one taken back";
  }
}

TEST_F(ScoreBoard, BoardOneCountsTheHitsStillNeededThenEmptiesAndShowsItsMark) {
  arcadeGame(1, 1);  // target 8
  scoreBoardEngine& b = openBoard();
  std::vector<std::string> seen;
  for (int hits = 0; hits <= 9; ++hits) {
    if (hits > 0) hit();
    playFrame();
    // Text and mark are joined to check them together: 8 hits on target 8 give an empty text and
    // x, and a ninth hit leaves it so instead of showing -1.
    seen.push_back(b.textScore->text + marks(b));
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{"8.", "7.", "6.", "5.", "4.", "3.", "2.", "1.", "x", "x"}));
  // Nine hits less two are 7, which leaves 1 to go. Taking back one would leave 8, still enough
  // for the mark.
  takeBack();
  takeBack();
  playFrame();
  EXPECT_EQ(b.textScore->text + marks(b), "1.");
}

TEST_F(ScoreBoard, BoardZeroShowsTheGameInPracticeAndTheRunsTotalInADuel) {
  ASSERT_TRUE(run->startPracticeGame(3));
  scoreBoardEngine& practice = openBoard(0);
  hit(2);
  playFrame();
  EXPECT_EQ(practice.textScore->text, "2");
  EXPECT_EQ(panelShown(practice), "1");
  EXPECT_FALSE(shown(practice.iScoreBoard1));
  EXPECT_EQ(scoreBoardEngine::maxShootCount, 20);

  world = std::make_unique<World>(WorldSettings{2.0, 0.02});
  startPlayers();
  ASSERT_TRUE(run->startMultiGame(57, "Bob", 3, 0, "4-17-33"));
  multiEndEngine::score = 7;  // the run's earlier games
  run->nextGame();
  scoreBoardEngine& duel = openBoard(0);
  // Shows 7 and not 9, so the two practice hits were dropped before the duel's board gave its
  // first count. The two hits below then make 7 + 2 = 9.
  EXPECT_EQ(duel.textScore->text, "7");
  hit(2);
  playFrame();
  EXPECT_EQ(duel.textScore->text, "9");
  EXPECT_EQ(scoreBoardEngine::target, 999);
}

TEST_F(ScoreBoard, FreePlayKeepsTheScenesBoardAndAnUnknownBoardShowsNone) {
  ASSERT_TRUE(run->startPracticeGame(0));
  EXPECT_EQ(openBoard(3).boardType, 3);
  world = std::make_unique<World>(WorldSettings{2.0, 0.02});
  startPlayers();
  ASSERT_TRUE(run->startPracticeGame(0));
  scoreBoardEngine& b = openBoard(7);
  // The hit and the frame make the board refresh while its type matches no panel, which must pass
  // without opening one.
  hit();
  playFrame();
  EXPECT_EQ(panelShown(b), "");
}

TEST_F(ScoreBoard, UsedUpThrowsShowZeroLeftAndEndTheGameForGood) {
  arcadeGame(2, 9);  // 5 throws, target 2
  scoreBoardEngine& b = openBoard();
  throwBall(4);
  playFrame();
  EXPECT_EQ(b.textShotCount->text, "1");
  EXPECT_FALSE(scoreBoardEngine::isFinished());
  EXPECT_FALSE(scoreBoardEngine::isGameFinished());
  EXPECT_FALSE(scoreBoardEngine::allThrow);
  throwBall();
  playFrame();
  EXPECT_EQ(b.textShotCount->text, "0");
  EXPECT_TRUE(scoreBoardEngine::isFinished());
  EXPECT_FALSE(scoreBoardEngine::isGameWin());
  EXPECT_TRUE(scoreBoardEngine::isGameFinished());
  EXPECT_TRUE(scoreBoardEngine::allThrow);
  throwBall();  // more than the limit never shows below zero
  playFrame();
  EXPECT_EQ(b.textShotCount->text, "0");
  // No frame runs between these hits and the check, so isGameWin answers from the counters at the
  // moment of the call, even after the throws are used up.
  hit(2);
  EXPECT_TRUE(scoreBoardEngine::isGameWin());
}

TEST_F(ScoreBoard, ANewGameSceneStartsFromFreshCounters) {
  // Leftovers of an earlier game, chosen to matter: 9 throws would already exceed the 8 allowed
  // and 6 hits would beat the target of 3, so a counter that is not cleared would end the new game
  // at once.
  scoreBoardEngine::score = 6;
  scoreBoardEngine::shootedCount = 9;
  scoreBoardEngine::allThrow = true;
  arcadeGame(1, 9);  // 8 throws, target 3
  openBoard();
  EXPECT_EQ(scoreBoardEngine::score, 0);
  EXPECT_EQ(scoreBoardEngine::shootedCount, 0);
  EXPECT_FALSE(scoreBoardEngine::allThrow);
  EXPECT_FALSE(scoreBoardEngine::isGameFinished());
}

}  // namespace
}  // namespace varnok::playtest
