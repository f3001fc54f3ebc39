// The referee's timing, the end panels with their buttons, and the pause. Every wait counts the
// scaled game clock, so a pause holds the finishing sequences as it holds the balls.
#include "play/gameEndEngine.hpp"

#include "flow/DuelRunState.hpp"
#include "flow/ScreenHelpers.hpp"
#include "flow/navigationEngine.hpp"
#include "flow/utilityEngine.hpp"
#include "localisation/languageManager.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/gfx/MeshRenderer.hpp"
#include "play/scoreBoardEngine.hpp"
#include "progress/practiceEngine.hpp"
#include "progress/trophyEngine.hpp"
#include "services/GameServiceIds.hpp"
#include "services/LeaderboardManager.hpp"
#include "services/achievementManager.hpp"
#include "services/eventManager.hpp"
#include "sound/soundsEngine.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

namespace {

using screen::playSound;
using screen::setShown;
using screen::setText;

using Board = scoreBoardEngine;

}  // namespace

// Takes a game from its last throw to the next scene. Update watches the counters in
// scoreBoardEngine and, once they or the clock end the game, sets isGameOver and starts one of two
// timed sequences, which open the end panel or add the game to DuelRunState and move on. The
// buttons that leave go through showLoading, then navigationEngine. Start clears isGameOver and
// isTimeOver, which outlive a scene, but leaves paused alone: showLoading sets it, and here only
// actionContinue clears it.
void gameEndEngine::Start() {
  setShown(panelEnd, false);
  setShown(panelLoading, false);
  isGameOver = false;
  isTimeOver = false;
  isEnjoy = utilityEngine::enjoyMode;
}

// --- the referee

void gameEndEngine::Update() {
  // The flag goes up before a sequence starts and holds Update back while it runs; without it
  // every frame would start another.
  if (isGameOver) return;
  if (gameIsOver()) {
    isGameOver = true;
    gameFinishHelper();
  } else if (utilityEngine::isMultiplayerMode && isTimeOver) {
    isGameOver = true;
    // Cleared only here: if time runs out during gameFinish and that sequence lets play go on, the
    // flag is still set for a later Update to act on.
    isTimeOver = false;
    gameMultiFinishHelper();
  }
}

// Free play runs all its throws; an arcade game also stops at its target.
bool gameEndEngine::gameIsOver() const {
  return isEnjoy ? Board::isFinished() : Board::isGameFinished();
}

void gameEndEngine::gameFinishHelper() { startSequence(gameFinish()); }

void gameEndEngine::gameMultiFinishHelper() { startSequence(gameMultiFinish()); }

// With the throws used up or in free play the whistle comes after 4 + 2 = 6 seconds and the result
// after 8; a target reached with throws left takes 2 and 4.
Task gameEndEngine::gameFinish() {
  // Balls still in flight may add or take back hits meanwhile.
  if (Board::allThrow || utilityEngine::enjoyMode) co_await wait(kLastBallsSeconds);
  co_await wait(kSettleSeconds);
  // Asked again because the counters may have moved during the waits. Clearing isGameOver lets
  // Update watch on and start a fresh sequence later.
  if (!(Board::isGameFinished() && isGameOver)) {
    // The hits fell back below the target with throws left: play goes on.
    isGameOver = false;
    co_return;
  }
  playWhistleSound();
  co_await wait(kWhistleSeconds);
  if (utilityEngine::enjoyMode && utilityEngine::isMultiplayerMode) {
    addGameToRun();
    showLoading();
    navigationEngine::actionNextGame();
  } else if (utilityEngine::enjoyMode) {
    // The practice panel ignores this value, so the false only reaches the finish event.
    showEndPanel(false);
  } else if (Board::isGameWin()) {
    showEndPanel(true);
    reportWin();
  } else {
    showEndPanel(false);
  }
}

// Time up is final, so unlike gameFinish nothing is asked again after the wait. The game joins the
// run only after 4 + 2 seconds, so hits by balls still in flight count.
Task gameEndEngine::gameMultiFinish() {
  co_await wait(kLastBallsSeconds);
  playWhistleSound();
  co_await wait(kWhistleSeconds);
  addGameToRun();
  showLoading();
  navigationEngine::actionNextGame();
}

// Adds to the totals rather than setting them, so a second call for the same game would count it
// twice.
void gameEndEngine::addGameToRun() {
  DuelRunState::score += Board::score;
  DuelRunState::shootedCount += Board::shootedCount;
}

// Achievement numbers 0..89 and leaderboard scores 1..90 both name the game won.
void gameEndEngine::reportWin() {
  // Cups count from 1 and ranks from 0 within the cup, hence the 10 taken off: cup 3, rank 4 gives
  // 30 + 4 - 10 = 24, reported as achievement 24 and score 25.
  int index = utilityEngine::cup * 10 + Board::rank - 10;
  achievementManager::ReportAchievement(index);
  LeaderboardManager::ReportScore(index + 1, GameServiceIds::leaderboard_competition);
}

// --- the end panels

void gameEndEngine::showEndPanel(bool isWin) {
  setShown(panelEnd, true);
  hideWaitingBalls();
  if (utilityEngine::enjoyMode) {
    showPracticeResult();
  } else {
    setShown(panelEndWin, isWin);
    setShown(panelEndLose, !isWin);
    setShown(panelEndPractice, false);
    if (isWin) playWinSound();
    else playLoseSound();
  }
  showShootStats();
  sendFinishEvent(isWin);
}

// The ball left waiting at the start would peek out below the panel's window: it is no longer
// drawn, though it stays where it is for the physics and the state dump.
void gameEndEngine::hideWaitingBalls() {
  world().visitActive([](GameObject& o) {
    if (targets::isBall(o))
      if (auto* look = o.getComponent<MeshRenderer>()) look->setEnabled(false);
    return true;
  });
}

void gameEndEngine::showPracticeResult() {
  setShown(panelEndPractice, true);
  setShown(panelEndWin, false);
  setShown(panelEndLose, false);
  setShown(practiceImageStarCup, false);
  setText(textPracticeScore, std::to_string(Board::score));
  // An equal score is not a new high score. The better one is stored before getSumScore is read,
  // so that the reported sum includes it.
  if (practiceEngine::getScore(Board::rank) < Board::score) {
    practiceEngine::setScore(Board::rank, Board::score);
    if (languageManager* texts = languageManager::instance.get())
      setText(goNewHighScore, texts->GetText("nhs"));
    LeaderboardManager::ReportScore(practiceEngine::getSumScore(),
                                    GameServiceIds::leaderboard_arcade);
  }
  practiceImageStarAnimationHelper();
}

// The rate is a whole percentage, rounded down; multiplying by 100 first keeps the integer
// division from dropping it to 0. 7 hits in 9 throws give 700 / 9 = 77, shown as %77.
void gameEndEngine::showShootStats() {
  setText(textShootCount, std::to_string(Board::shootedCount));
  // With no throw the rate keeps the scene's text.
  if (Board::shootedCount > 0)
    setText(textShootRate, "%" + std::to_string(Board::score * 100 / Board::shootedCount));
}

void gameEndEngine::sendFinishEvent(bool isWin) {
  eventManager::eventGameFinish(Board::rank + 1, Board::gameSceneNumber, utilityEngine::enjoyMode,
                                isWin);
}

void gameEndEngine::practiceImageStarAnimationHelper() {
  startSequence(practiceImageStarAnimation());
}

Task gameEndEngine::practiceImageStarAnimation() {
  int wonStars = 0;
  if (utilityEngine* run = utilityEngine::instance.get())
    wonStars = run->decideStars(Board::rank, Board::score);
  // Picture 0 stands for no stars, so n is one more than the stars won. Two stars give n = 3:
  // picture 0, then 1 and 2 with a coin sound before each, in 0.5 + 0.4 + 2 x 0.5 = 1.9 seconds.
  int n = wonStars + 1;
  co_await wait(kStarFirstSeconds);
  showStar(0);
  co_await wait(kStarShowSeconds);
  for (int i = 1; i < n; ++i) {
    playCoinFlicSound();
    co_await wait(kStarCoinSeconds);
    showStar(i);
    co_await wait(kStarShowSeconds);
  }
  // n == 4 means three stars. The cup picture appears only while the stored trophy is still 0, so
  // a repeat does not show it again.
  if (n == 4 && trophyEngine::getScore(Board::rank) == 0) {
    trophyEngine::setScore(Board::rank, 1);
    setShown(practiceImageStarCup, true);
  }
}

void gameEndEngine::showStar(int count) {
  // A count beyond the list leaves the previous picture on screen.
  Image* image = practiceImageStar.get();
  if (image && count >= 0 && count < static_cast<int>(stars.size()))
    image->sprite = stars[static_cast<size_t>(count)];
}

// --- sounds

void gameEndEngine::playWinSound() { playSound(soundsEngine::Sound::win); }
void gameEndEngine::playLoseSound() { playSound(soundsEngine::Sound::lose); }
void gameEndEngine::playWhistleSound() { playSound(soundsEngine::Sound::whistle); }
void gameEndEngine::playCoinFlicSound() { playSound(soundsEngine::Sound::coinflic); }
void gameEndEngine::playClickSound() {
  if (soundsEngine* sounds = soundsEngine::instance.get()) sounds->PlayMenuSound();
}

// --- leaving the scene

void gameEndEngine::showLoading() {
  playClickSound();
  // Keeps play stopped behind the loading panel, even though the clock goes on.
  paused = true;
  // Left while paused, the stopped clock would freeze the next scene too.
  if (world().timeScale() <= 0) world().setTimeScale(timeScale);
  setShown(panelLoading, true);
}

void gameEndEngine::actionNextGame() {
  showLoading();
  navigationEngine::actionNextGame();
}

void gameEndEngine::actionPlayAgain() {
  showLoading();
  navigationEngine::actionPlayAgain();
}

void gameEndEngine::actionPracticePlayAgain() { actionPlayAgain(); }

void gameEndEngine::actionGoHome() {
  showLoading();
  if (!utilityEngine::isMultiplayerMode) {
    navigationEngine::actionGoHome();
    return;
  }
  // A game left midway still counts towards the run, with the hits and throws made so far.
  addGameToRun();
  if (DuelRunState::id != 0) navigationEngine::actionGoMultiEnd();
  else navigationEngine::actionGoEventEnd();
}

// --- the pause: a stopped clock holds physics, every timed wait and every delayed call

void gameEndEngine::actionPause() {
  paused = true;
  setShown(btnPlay, true);
  setShown(btnPause, false);
  // A second pause would save the stopped clock, and continue could then never restart it.
  if (world().timeScale() > 0) timeScale = static_cast<float>(world().timeScale());
  // Must follow the save above: at speed 2 the field keeps 2, the clock drops to 0, and continue
  // brings back 2.
  world().setTimeScale(0);
}

// Without an earlier pause this applies the speed the field already holds, from the scene file or
// 2 by default.
void gameEndEngine::actionContinue() {
  paused = false;
  setShown(btnPlay, false);
  setShown(btnPause, true);
  world().setTimeScale(timeScale);
}

// Scene files and button bindings find members by these strings, so changing one cuts them off
// although the code still compiles. The name practiceImageStarAnimation leads to the helper that
// starts the sequence.
void gameEndEngine::describe(TypeBuilder<gameEndEngine>& t) {
  t.field("panelEnd", &gameEndEngine::panelEnd)
      .field("panelLoading", &gameEndEngine::panelLoading)
      .field("panelEndWin", &gameEndEngine::panelEndWin)
      .field("panelEndLose", &gameEndEngine::panelEndLose)
      .field("panelEndPractice", &gameEndEngine::panelEndPractice)
      .field("textShootCount", &gameEndEngine::textShootCount)
      .field("textShootRate", &gameEndEngine::textShootRate)
      .field("textPracticeScore", &gameEndEngine::textPracticeScore)
      .field("goNewHighScore", &gameEndEngine::goNewHighScore)
      .field("practiceImageStar", &gameEndEngine::practiceImageStar)
      .field("stars", &gameEndEngine::stars)
      .field("practiceImageStarCup", &gameEndEngine::practiceImageStarCup)
      .field("isEnjoy", &gameEndEngine::isEnjoy)
      .field("btnPlay", &gameEndEngine::btnPlay)
      .field("btnPause", &gameEndEngine::btnPause)
      .field("timeScale", &gameEndEngine::timeScale)
      .method("gameFinishHelper", &gameEndEngine::gameFinishHelper)
      .method("gameMultiFinishHelper", &gameEndEngine::gameMultiFinishHelper)
      .method("showEndPanel", &gameEndEngine::showEndPanel)
      .method("practiceImageStarAnimation", &gameEndEngine::practiceImageStarAnimationHelper)
      .method("sendFinishEvent", &gameEndEngine::sendFinishEvent)
      .method("showLoading", &gameEndEngine::showLoading)
      .method("playWinSound", &gameEndEngine::playWinSound)
      .method("playLoseSound", &gameEndEngine::playLoseSound)
      .method("playWhistleSound", &gameEndEngine::playWhistleSound)
      .method("playCoinFlicSound", &gameEndEngine::playCoinFlicSound)
      .method("playClickSound", &gameEndEngine::playClickSound)
      .method("actionNextGame", &gameEndEngine::actionNextGame)
      .method("actionPlayAgain", &gameEndEngine::actionPlayAgain)
      .method("actionPracticePlayAgain", &gameEndEngine::actionPracticePlayAgain)
      .method("actionGoHome", &gameEndEngine::actionGoHome)
      .method("actionPause", &gameEndEngine::actionPause)
      .method("actionContinue", &gameEndEngine::actionContinue);
}

}  // namespace varnok
