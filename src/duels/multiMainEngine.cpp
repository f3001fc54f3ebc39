// The online home's first frame and buttons. Leaving shows the loading panel before the load,
// which happens at the end of the frame.
#include "duels/multiMainEngine.hpp"

#include "duels/WSMyGames.hpp"
#include "flow/navigationEngine.hpp"
#include "flow/utilityEngine.hpp"
#include "flow/ScreenHelpers.hpp"
#include "platform/Services.hpp"
#include "platform/audio/AudioBackend.hpp"
#include "services/eventManager.hpp"

namespace varnok {

using screen::playClick;
using screen::setShown;

// The online home sets itself up from the app-wide run state, then waits for button presses. Sound
// handlers are named after the button pressed, not the result: the "on" button silences the game
// and the "off" button brings sound back, and Start reuses them to bring volume, buttons and
// stored preference into line. Buttons that leave for another screen mostly show the loading panel
// first through leave, while store links show it briefly and stay here. Without run state the
// screen still works, but stores nothing and asks for no rating.
void multiMainEngine::Start() {
  screen::setText(textVersion, Services::get().device.version);
  setShown(panelRate, false);
  setShown(panelLoading, false);
  utilityEngine* run = utilityEngine::instance.get();
  // Without the run state the preference cannot be read; sound on is its default.
  if (!run || run->getSound()) {
    actionSoundOff();
  } else {
    actionSoundOn();
  }
  // The order matters: the null check guards both questions, and the second is asked only if the
  // first says no. splashStartGame runs only when the prompt really appears.
  if (run && !run->showRate() && run->needShowRate()) {
    setShown(panelRate, true);
    run->splashStartGame();
  }
  showStatsArea();
}

// Exactly one view is visible, together with the button for the other one: while the statistics
// show, so does the cups button.
void multiMainEngine::showStatsArea() {
  setShown(panelStats, showStats);
  setShown(btnCups, showStats);
  setShown(panelCups, !showStats);
  setShown(btnStats, !showStats);
}

// Gives the click and the cover only; the caller must still ask for the navigation itself.
void multiMainEngine::leave() {
  playClick();
  setShown(panelLoading, true);
}

void multiMainEngine::actionShowStats() {
  playClick();
  showStats = true;
  showStatsArea();
}

void multiMainEngine::actionShowCups() {
  playClick();
  showStats = false;
  showStatsArea();
}

void multiMainEngine::actionMyGames() {
  leave();
  // Set on each press, because the static menu may still hold the finished list chosen by the duel
  // result screen.
  WSMyGames::gameMenu = WSMyGames::Menu::active;
  navigationEngine::actionGoMyGames();
}

void multiMainEngine::actionBack() {
  leave();
  // The multiplayer state is switched off before the main menu is requested.
  if (utilityEngine* run = utilityEngine::instance.get()) run->SetMultiState(false);
  navigationEngine::actionGoHome();
}

// Volume 0 and a stored 0 go together, so the next Start finds sound off and comes back to this
// method.
void multiMainEngine::actionSoundOn() {
  AudioBackend::current().setMasterVolume(0);
  setShown(btnSoundOn, false);
  setShown(btnSoundOff, true);
  if (utilityEngine* run = utilityEngine::instance.get()) run->setSound(0);
}

// The counterpart stores 1. Start also takes this path when there is no run state, and then only
// the volume and buttons change.
void multiMainEngine::actionSoundOff() {
  setShown(btnSoundOn, true);
  setShown(btnSoundOff, false);
  AudioBackend::current().setMasterVolume(1);
  if (utilityEngine* run = utilityEngine::instance.get()) run->setSound(1);
}

// Declining is reported as an event but, unlike accepting, does not mark the rating as shown.
void multiMainEngine::actionNoRate() {
  playClick();
  setShown(panelRate, false);
  eventManager::eventRateNo();
}

void multiMainEngine::actionYESRate() {
  playClick();
  setShown(panelRate, false);
  // Marked before the store opens, so it holds whatever the player does there.
  if (utilityEngine* run = utilityEngine::instance.get()) run->setShowedRate(1);
  eventManager::eventRateYes();
  navigationEngine::actionRate(false);
}

void multiMainEngine::actionRateManual() {
  playClick();
  navigationEngine::actionRate(false);
  startSequence(showStoreOpening());
}

// The store opens outside the game; the loading panel shows for a moment that the tap was taken.
Task multiMainEngine::showStoreOpening() {
  setShown(panelLoading, true);
  // Only this sequence waits; the frame goes on. The time is fixed and does not depend on whether
  // the store opened.
  co_await wait(kStoreOpeningSeconds);
  setShown(panelLoading, false);
}

void multiMainEngine::actionRate(bool direct) { navigationEngine::actionRate(direct); }

void multiMainEngine::actionLeaderboard() {
  leave();
  navigationEngine::actionGoLeaderboard();
}

void multiMainEngine::actionMoreGames() {
  playClick();
  navigationEngine::actionMoreGames();
  startSequence(showStoreOpening());
}

// No loading panel is raised here, only the click is played.
void multiMainEngine::actionMyEvent() {
  playClick();
  navigationEngine::actionGoMyEvent();
}

void multiMainEngine::describe(TypeBuilder<multiMainEngine>& t) {
  t.field("panelLoading", &multiMainEngine::panelLoading)
      .field("panelRate", &multiMainEngine::panelRate)
      .field("textVersion", &multiMainEngine::textVersion)
      .field("panelStats", &multiMainEngine::panelStats)
      .field("panelCups", &multiMainEngine::panelCups)
      .field("btnStats", &multiMainEngine::btnStats)
      .field("btnCups", &multiMainEngine::btnCups)
      .field("btnSoundOn", &multiMainEngine::btnSoundOn)
      .field("btnSoundOff", &multiMainEngine::btnSoundOff)
      .method("actionShowStats", &multiMainEngine::actionShowStats)
      .method("actionShowCups", &multiMainEngine::actionShowCups)
      .method("actionMyGames", &multiMainEngine::actionMyGames)
      .method("actionBack", &multiMainEngine::actionBack)
      .method("actionSoundOn", &multiMainEngine::actionSoundOn)
      .method("actionSoundOff", &multiMainEngine::actionSoundOff)
      .method("actionNoRate", &multiMainEngine::actionNoRate)
      .method("actionYESRate", &multiMainEngine::actionYESRate)
      .method("actionRateManual", &multiMainEngine::actionRateManual)
      .method("actionRate", &multiMainEngine::actionRate)
      .method("actionLeaderboard", &multiMainEngine::actionLeaderboard)
      .method("actionMoreGames", &multiMainEngine::actionMoreGames)
      .method("actionMyEvent", &multiMainEngine::actionMyEvent);
}

}  // namespace varnok
