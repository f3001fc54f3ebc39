// The home menu's first frame (version, panels, sound buttons, rating prompt) and its buttons.
// The sound buttons are named after what shows while they are visible, not after what they do.
#include "flow/mainEngine.hpp"

#include "flow/ScreenHelpers.hpp"
#include "flow/navigationEngine.hpp"
#include "flow/utilityEngine.hpp"
#include "platform/Services.hpp"
#include "platform/audio/AudioBackend.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "services/LeaderboardManager.hpp"
#include "services/eventManager.hpp"
#include "sound/soundsEngine.hpp"

namespace varnok {

namespace {

using screen::playClick;
using screen::setShown;

// Drives the home menu: on load it puts panels, version text and sound in a known state, then each
// button handler plays a click, changes a panel or hands over to navigationEngine. Preferences and
// mode flags live in utilityEngine, looked up afresh for each use because the menu may run without
// it; the handlers then log what is lost and still do the visible part. Start must clear the
// panels before it decides on the rating prompt, since that step may show one again.
utilityEngine* menuRunState(const char* what) {
  utilityEngine* run = utilityEngine::instance.get();
  if (!run) debugLog(std::string("mainEngine: no run state, ") + what);
  return run;
}

}  // namespace

void mainEngine::Start() {
  if (Label* version = textVersion.get()) version->text = Services::get().device.version;
  setShown(panelRate, false);
  setShown(panelTrophy, false);
  setShown(panelCompetition, false);
  // lastPractice is static, so this reopens the practice panel after a scene load if it was open
  // when the menu was left.
  setShown(panelPractice, lastPractice);
  hideLoadingPanel();
  // Also sets the master volume, which the splash left at 0.
  decideSoundBtn();
  decideRate();
}

void mainEngine::showLoadingPanel() {
  playClick();
  // While this is set, actionStartGame returns at once, so a second tap cannot start another run.
  paused = true;
  setShown(panelLoading, true);
}

void mainEngine::hideLoadingPanel() {
  paused = false;
  setShown(panelLoading, false);
}

void mainEngine::decideSoundBtn() {
  utilityEngine* run = utilityEngine::instance.get();
  // Without the run state the preference cannot be read; sound on is its default.
  if (!run || run->getSound()) {
    // Reuses the button handler, so volume, buttons and stored value agree; the preference is
    // written back unchanged.
    actionSoundOff();
  } else {
    actionSoundOn();
  }
}

void mainEngine::decideRate() {
  utilityEngine* run = menuRunState("no rating prompt");
  if (!run) return;
  // Example: the splash raises the count from 2 to 3, the prompt shows and the count becomes 4.
  // The next two starts make it 5 and 6, and at 6 the prompt returns unless RATEUS is 1.
  if (!run->showRate() && run->needShowRate()) {
    setShown(panelRate, true);
    // Counted as an opening, so the prompt does not come back before the next start.
    run->splashStartGame();
  }
}

void mainEngine::actionStartGame() {
  if (paused) return;
  showLoadingPanel();
  navigationEngine::actionStartNewGame();
}

void mainEngine::actionPracticeMode(bool isOpen) {
  playClick();
  // Remembered for the next time this menu loads, not only for the current scene.
  lastPractice = isOpen;
  setShown(panelPractice, isOpen);
}

void mainEngine::actionTrophyPanel(bool isOpen) {
  playClick();
  setShown(panelTrophy, isOpen);
}

void mainEngine::actionCompetitionPanel(bool isOpen) {
  playClick();
  setShown(panelCompetition, isOpen);
}

void mainEngine::actionGoMultiHome() {
  showLoadingPanel();
  // The splash reads this value at the next start-up and then leads to the online home instead of
  // this menu.
  if (utilityEngine* run = menuRunState("the online section is not remembered"))
    run->SetMultiState(true);
  navigationEngine::actionGoMultiHome();
}

void mainEngine::actionLeaderboard() {
  playClick();
  LeaderboardManager::ShowLeaderboard();
}

void mainEngine::actionMoreGames() {
  playClick();
  navigationEngine::actionMoreGames();
  // Opening a link loads no scene, so the menu stays and the panel has to be taken down again by
  // the sequence.
  startSequence(showStoreOpening());
}

void mainEngine::actionRateManual() {
  playClick();
  navigationEngine::actionRate(false);
  startSequence(showStoreOpening());
}

// The store opens outside the game; the loading panel shows for a moment that the tap was taken.
Task mainEngine::showStoreOpening() {
  // Sets the panel directly instead of through showLoadingPanel, which would click a second time
  // and set paused.
  setShown(panelLoading, true);
  co_await wait(kStoreOpeningSeconds);
  setShown(panelLoading, false);
}

void mainEngine::actionRate(bool direct) { navigationEngine::actionRate(direct); }

void mainEngine::actionSoundOn() {
  AudioBackend::current().setMasterVolume(0);
  setShown(btnSoundOn, false);
  setShown(btnSoundOff, true);
  // The volume and the buttons have already changed, so without a run state the choice still holds
  // for now.
  if (utilityEngine* run = menuRunState("sound off is not remembered")) run->setSound(0);
}

void mainEngine::actionSoundOff() {
  setShown(btnSoundOn, true);
  setShown(btnSoundOff, false);
  AudioBackend::current().setMasterVolume(1);
  if (utilityEngine* run = menuRunState("sound on is not remembered")) run->setSound(1);
}

void mainEngine::actionYESRate() {
  playClick();
  setShown(panelRate, false);
  if (utilityEngine* run = menuRunState("the answer is not remembered")) run->setShowedRate(1);
  // The answer is stored before the store link opens, and a stored 1 makes decideRate skip the
  // prompt from then on.
  eventManager::eventRateYes();
  navigationEngine::actionRate(false);
}

void mainEngine::actionNoRate() {
  playClick();
  setShown(panelRate, false);
  // RATEUS is left alone, so the prompt can return at a later multiple of three.
  eventManager::eventRateNo();
}

void mainEngine::describe(TypeBuilder<mainEngine>& t) {
  // Scene files and button bindings use these strings, so a renamed member must keep its old
  // string or the scenes must change too.
  t.field("panelLoading", &mainEngine::panelLoading)
      .field("panelRate", &mainEngine::panelRate)
      .field("panelPractice", &mainEngine::panelPractice)
      .field("panelTrophy", &mainEngine::panelTrophy)
      .field("panelCompetition", &mainEngine::panelCompetition)
      .field("textVersion", &mainEngine::textVersion)
      .field("btnSoundOn", &mainEngine::btnSoundOn)
      .field("btnSoundOff", &mainEngine::btnSoundOff)
      .field("paused", &mainEngine::paused)
      .method("actionStartGame", &mainEngine::actionStartGame)
      .method("actionPracticeMode", &mainEngine::actionPracticeMode)
      .method("actionTrophyPanel", &mainEngine::actionTrophyPanel)
      .method("actionCompetitionPanel", &mainEngine::actionCompetitionPanel)
      .method("actionGoMultiHome", &mainEngine::actionGoMultiHome)
      .method("actionLeaderboard", &mainEngine::actionLeaderboard)
      .method("actionMoreGames", &mainEngine::actionMoreGames)
      .method("actionRateManual", &mainEngine::actionRateManual)
      .method("actionRate", &mainEngine::actionRate)
      .method("actionSoundOn", &mainEngine::actionSoundOn)
      .method("actionSoundOff", &mainEngine::actionSoundOff)
      .method("actionYESRate", &mainEngine::actionYESRate)
      .method("actionNoRate", &mainEngine::actionNoRate)
      .method("showLoadingPanel", &mainEngine::showLoadingPanel)
      .method("hideLoadingPanel", &mainEngine::hideLoadingPanel)
      .method("decideSoundBtn", &mainEngine::decideSoundBtn)
      .method("decideRate", &mainEngine::decideRate);
}

}  // namespace varnok
