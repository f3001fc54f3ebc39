// The scoreboard's reset at the start of each game, its refresh every physics step, and the
// outcome questions that the referee, the thrower and the targets ask.
#include "play/scoreBoardEngine.hpp"

#include "flow/DuelRunState.hpp"
#include "flow/ScreenHelpers.hpp"
#include "flow/utilityEngine.hpp"
#include "platform/engine/GameObject.hpp"

namespace varnok {

namespace {

using screen::setShown;
using screen::setText;

// Start resets the shared static counters, fills them from the run's current game and picks a
// board layout. From then on each physics step redraws the board from the counters alone, so
// whoever changes a counter need not tell the board. The outcome questions read the same counters
// and need no board object.
void showMark(const std::vector<ObjectRef>& marks, size_t i, bool shown) {
  if (i < marks.size()) setShown(marks[i], shown);
}

// Boards 1 to 3 all count down to the target; board 1 has no mark of its own for this.
constexpr int kDefaultBoardForLargeTargets = 1;
constexpr int kBoardsWithMarks = 4;

}  // namespace

void scoreBoardEngine::Start() {
  // The reset must come before the copying below, or it would wipe the target, rank and throw
  // count just set.
  setDefaultScoreBoard();
  varnokGame game;
  if (utilityEngine* run = utilityEngine::instance.get()) game = run->getCurrentGame();
  // Free play keeps the scene's own board. In arcade games target 3 gives board 3, while target 12
  // gives board 1, which shows a number.
  if (!utilityEngine::enjoyMode)
    boardType = game.target < kBoardsWithMarks ? game.target : kDefaultBoardForLargeTargets;
  rank = game.rank;
  target = game.target;
  maxShootCount = game.shootCount;
  gameSceneNumber = game.gameSceneNumber;
  setText(textLvl, std::to_string(rank + 1));
  setBoard();
}

// The scene number is not reset here; it keeps its old value until Start assigns it.
void scoreBoardEngine::setDefaultScoreBoard() {
  score = 0;
  maxShootCount = 0;
  shootedCount = 0;
  target = 1;
  rank = 0;
  allThrow = false;
}

// Boards 0 and 1 share one panel, so board 0 also hides the mark that board 1 shows on reaching
// the target.
void scoreBoardEngine::setBoard() {
  setShown(scoreBoard1, false);
  setShown(scoreBoard2, false);
  setShown(scoreBoard3, false);
  switch (boardType) {
    case 0:
      setShown(scoreBoard1, true);
      setShown(iScoreBoard1, false);
      break;
    case 1: setShown(scoreBoard1, true); break;
    case 2: setShown(scoreBoard2, true); break;
    case 3: setShown(scoreBoard3, true); break;
    default: break;
  }
}

void scoreBoardEngine::FixedUpdate() {
  int left = maxShootCount - shootedCount;
  setText(textShotCount, std::to_string(left < 0 ? 0 : left));
  updateScore();
}

void scoreBoardEngine::updateScore() {
  switch (boardType) {
    case 0: boardTypeScore0(); break;
    case 1: boardTypeScore1(); break;
    case 2: boardTypeScore2(); break;
    case 3: boardTypeScore3(); break;
    default: break;
  }
}

void scoreBoardEngine::boardTypeScore0() {
  // A duel or event game shows the run's running total.
  int shown = utilityEngine::isMultiplayerMode ? DuelRunState::score + score : score;
  setText(textScore, std::to_string(shown));
}

// With target 5, three hits show 2; the fifth empties the text and shows the mark. A hit taken
// back undoes both at the next step.
void scoreBoardEngine::boardTypeScore1() {
  int r = remaining();
  setText(textScore, r > 0 ? std::to_string(r) : std::string());
  setShown(iScoreBoard1, r <= 0);
}

// With target 2, the first hit leaves 1 and shows the first mark; the second leaves 0 and shows
// both.
void scoreBoardEngine::boardTypeScore2() {
  int r = remaining();
  showMark(iScoreBoard2, 0, r < 2);
  showMark(iScoreBoard2, 1, r <= 0);
}

void scoreBoardEngine::boardTypeScore3() {
  int r = remaining();
  showMark(iScoreBoard3, 0, r < 3);
  showMark(iScoreBoard3, 1, r < 2);
  showMark(iScoreBoard3, 2, r <= 0);
}

// Just after a reset 0 >= 0 already holds, so the answer counts only once Start has set the throw
// count.
bool scoreBoardEngine::isFinished() { return shootedCount >= maxShootCount; }

bool scoreBoardEngine::isGameWin() { return target - score <= 0; }

// Throws are checked first, so a last throw that also reaches the target still sets `allThrow`; a
// win with throws left does not.
bool scoreBoardEngine::isGameFinished() {
  if (isFinished()) {
    allThrow = true;
    return true;
  }
  return isGameWin();
}

void scoreBoardEngine::describe(TypeBuilder<scoreBoardEngine>& t) {
  t.field("textShotCount", &scoreBoardEngine::textShotCount)
      .field("textScore", &scoreBoardEngine::textScore)
      .field("textLvl", &scoreBoardEngine::textLvl)
      .field("boardType", &scoreBoardEngine::boardType)
      .field("scoreBoard1", &scoreBoardEngine::scoreBoard1)
      .field("scoreBoard2", &scoreBoardEngine::scoreBoard2)
      .field("scoreBoard3", &scoreBoardEngine::scoreBoard3)
      .field("iScoreBoard1", &scoreBoardEngine::iScoreBoard1)
      .field("iScoreBoard2", &scoreBoardEngine::iScoreBoard2)
      .field("iScoreBoard3", &scoreBoardEngine::iScoreBoard3)
      .method("setBoard", &scoreBoardEngine::setBoard)
      .method("updateScore", &scoreBoardEngine::updateScore)
      .action("setDefaultScoreBoard", &scoreBoardEngine::setDefaultScoreBoard);
}

}  // namespace varnok
