// The offline home menu: starts a cup, opens practice, trophy room and cup choice, leads online,
// to the leaderboards and the store, switches sound, and now and then asks for a rating.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/Task.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

class mainEngine : public Component {
 public:
  static constexpr double kStoreOpeningSeconds =
      1.5;  // game clock the loading panel shows for a store link

  ObjectRef panelLoading;
  ObjectRef panelRate;
  ObjectRef panelPractice;
  ObjectRef panelTrophy;
  ObjectRef panelCompetition;
  Handle<Label> textVersion;
  ObjectRef btnSoundOn;   // shown while sound is on; pressing it silences the game
  ObjectRef btnSoundOff;  // shown while sound is off; pressing it brings sound back
  bool paused = false;

  // Survives scene loads, so a player back from a practice game finds the practice screen open.
#define MAINENGINE_STATICS(X) X(bool, lastPractice, false)
  VARNOK_STATIC_STATE(MAINENGINE_STATICS)

  void Start() override;

  void actionStartGame();
  void actionPracticeMode(bool isOpen);
  void actionTrophyPanel(bool isOpen);
  void actionCompetitionPanel(bool isOpen);
  void actionGoMultiHome();
  void actionLeaderboard();
  void actionMoreGames();
  void actionRateManual();
  void actionRate(bool direct);
  void actionSoundOn();
  void actionSoundOff();
  void actionYESRate();
  void actionNoRate();

  void showLoadingPanel();
  void hideLoadingPanel();
  void decideSoundBtn();
  void decideRate();

  static void describe(TypeBuilder<mainEngine>& t);

 private:
  Task showStoreOpening();
};

}  // namespace varnok
