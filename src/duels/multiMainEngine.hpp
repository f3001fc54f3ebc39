// The online home's buttons: to my games, the leaderboard and the event hub, back to the main
// menu, the sound switch, the statistics and cups views, and the rating prompt.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/Task.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

class multiMainEngine : public Component {
 public:
  static constexpr double kStoreOpeningSeconds =
      1.5;  // game clock the loading panel shows for a store link

  // The statistics view (true) or the cups view, kept between visits while the app runs.
#define MULTIMAINENGINE_STATICS(X) X(bool, showStats, true)
  VARNOK_STATIC_STATE(MULTIMAINENGINE_STATICS)

  ObjectRef panelLoading;
  ObjectRef panelRate;
  Handle<Label> textVersion;
  ObjectRef panelStats;
  ObjectRef panelCups;
  ObjectRef btnStats;
  ObjectRef btnCups;
  ObjectRef btnSoundOn;   // shown while sound is on; pressing it silences the game
  ObjectRef btnSoundOff;  // shown while sound is off; pressing it brings sound back

  void Start() override;

  void actionShowStats();
  void actionShowCups();
  void actionMyGames();
  void actionBack();
  void actionSoundOn();
  void actionSoundOff();
  void actionNoRate();
  void actionYESRate();
  void actionRateManual();
  void actionRate(bool direct);
  void actionLeaderboard();
  void actionMoreGames();
  void actionMyEvent();

  static void describe(TypeBuilder<multiMainEngine>& t);

 private:
  Task showStoreOpening();
  void showStatsArea();
  void leave();
};

}  // namespace varnok
