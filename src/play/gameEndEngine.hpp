// The referee and end screen of a game scene: notices the end of the game, lets the last balls
// land, shows the win, lose or practice panel or moves a duel run on; holds the play flags and the
// pause.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/Task.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

class gameEndEngine : public Component {
 public:
  // The play flags, one value per process: they outlive the scene that set them. Play runs
  // while `paused` and `isGameOver` are both false.
#define GAMEENDENGINE_STATICS(X) \
  X(bool, isGameOver, false)     \
  X(bool, isTimeOver, false)     \
  X(bool, paused, false)
  VARNOK_STATIC_STATE(GAMEENDENGINE_STATICS)

  // Seconds of game time in the finishing sequences.
  static constexpr double kLastBallsSeconds = 4;  // throws used up, or free play
  static constexpr double kSettleSeconds = 2;
  static constexpr double kWhistleSeconds = 2;
  static constexpr double kStarFirstSeconds = 0.5;
  static constexpr double kStarShowSeconds = 0.4;
  static constexpr double kStarCoinSeconds = 0.1;

  ObjectRef panelEnd;
  ObjectRef panelLoading;
  ObjectRef panelEndWin, panelEndLose, panelEndPractice;
  Handle<Label> textShootCount;
  Handle<Label> textShootRate;
  Handle<Label> textPracticeScore;
  Handle<Label> goNewHighScore;
  Handle<Image> practiceImageStar;
  std::vector<std::string> stars;  // pictures for 0, 1, 2 and 3 stars
  ObjectRef practiceImageStarCup;
  bool isEnjoy = false;

  // The pause.
  ObjectRef btnPlay;    // continue; hidden while play runs
  ObjectRef btnPause;   // shown while play runs
  float timeScale = 2;  // the time scale the pause saved

  void Start() override;
  void Update() override;

  void gameFinishHelper();
  void gameMultiFinishHelper();
  void showEndPanel(bool isWin);
  void practiceImageStarAnimationHelper();
  void sendFinishEvent(bool isWin);
  void showLoading();

  void playWinSound();
  void playLoseSound();
  void playWhistleSound();
  void playCoinFlicSound();
  void playClickSound();

  void actionNextGame();
  void actionPlayAgain();
  void actionPracticePlayAgain();
  void actionGoHome();
  void actionPause();
  void actionContinue();

  static void describe(TypeBuilder<gameEndEngine>& t);

 private:
  void hideWaitingBalls();
  Task gameFinish();
  Task gameMultiFinish();
  Task practiceImageStarAnimation();
  bool gameIsOver() const;
  static void addGameToRun();
  void reportWin();
  void showPracticeResult();
  void showStar(int count);
  void showShootStats();
};

}  // namespace varnok
