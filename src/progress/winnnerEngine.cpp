// The winner screen's first frame records the win (analytics, then the store) and chooses
// between next cup and play again; its buttons leave through the loading panel.
#include "progress/winnnerEngine.hpp"

#include "flow/ScreenHelpers.hpp"
#include "flow/navigationEngine.hpp"
#include "flow/utilityEngine.hpp"
#include "platform/Services.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "services/eventManager.hpp"
#include "sound/soundsEngine.hpp"

namespace varnok {

namespace {

using screen::playSound;
using screen::setShown;

// Stores cup progress as a single number, the highest cup won, and runs the winner screen around
// it. The shared utilityEngine::cup, counted from one, says which cup was played: Start uses it
// for the event, the picture and the stored win, and the next button raises it before the new game
// starts. The buttons that leave the screen share the leaving_ flag, so only the first press acts.
bool isCup(int cup) { return cup >= 1 && cup <= winnnerEngine::kCupCount; }

}  // namespace

int winnnerEngine::getGameWin() {
  PreferenceStore* prefs = Services::get().prefs;
  int won = prefs ? prefs->getInt(kStoreKey, 0) : 0;
  // A stored number outside 0 to kCupCount counts as no cup won; it is not pulled to the nearest
  // valid value.
  return won >= 0 && won <= kCupCount ? won : 0;
}

void winnnerEngine::setGameWin() {
  int cup = utilityEngine::cup;
  if (!isCup(cup)) {
    debugLog("winnnerEngine: cup " + std::to_string(cup) + " is no cup; no win is stored");
    return;
  }
  // The stored number only rises: winning cup 2 again with 5 stored leaves it at 5.
  if (getGameWin() >= cup) return;
  PreferenceStore* prefs = Services::get().prefs;
  if (!prefs) {
    debugLog("winnnerEngine: no preference store, the win of cup " + std::to_string(cup) +
             " is not saved");
    return;
  }
  // One number stands for all cups up to it, so storing 4 marks cups 1 to 4 as won.
  prefs->setInt(kStoreKey, cup);
  prefs->saveSoon();
}

void winnnerEngine::Start() {
  setShown(panelLoading, false);
  eventManager::eventWinGame(utilityEngine::cup);
  setUI();
  setGameWin();
  playSound(soundsEngine::Sound::winner);
}

void winnnerEngine::setUI() {
  int cup = utilityEngine::cup;
  // Cup 1 uses picture 0. A cup number out of range, or one without a picture, leaves the image as
  // the scene set it.
  if (Image* image = imageTrophy.get();
      image && isCup(cup) && static_cast<size_t>(cup) <= trophies.size())
    image->sprite = trophies[static_cast<size_t>(cup - 1)];
  // The length of the picture list decides here: with nine pictures, cup 8 offers the next cup and
  // cup 9 offers play again.
  bool nextExists = cup < static_cast<int>(trophies.size());
  setShown(btnNext, nextExists);
  setShown(btnAgain, !nextExists);
}

void winnnerEngine::showLoading() {
  playSound(soundsEngine::Sound::menu);
  setShown(panelLoading, true);
}

// Does not set leaving_ or show the loading panel, so the other buttons still work afterwards.
void winnnerEngine::actionRate() { navigationEngine::actionRate(false); }

void winnnerEngine::actionPlayAgainNewGame() {
  if (leaving_) return;
  // Set before anything else happens, so a quick second press on any leaving button returns at the
  // check above.
  leaving_ = true;
  showLoading();
  navigationEngine::actionStartNewGame();
}

void winnnerEngine::actionPlayNextNewGame() {
  if (leaving_) return;
  leaving_ = true;
  showLoading();
  // After the last cup there is none to go on to: the last one is played again.
  if (utilityEngine::cup < kCupCount) {
    // Must happen before the start call below, so that the new game is for the raised number:
    // after cup 3 it is 4.
    ++utilityEngine::cup;
  } else {
    debugLog("winnnerEngine: cup " + std::to_string(utilityEngine::cup) +
             " is the last; it starts again");
  }
  navigationEngine::actionStartNewGame();
}

void winnnerEngine::actionGoHome() {
  if (leaving_) return;
  leaving_ = true;
  // The panel goes up before navigation is asked to leave, so it already covers the screen during
  // the change.
  showLoading();
  navigationEngine::actionGoHome();
}

void winnnerEngine::describe(TypeBuilder<winnnerEngine>& t) {
  t.field("panelLoading", &winnnerEngine::panelLoading)
      .field("imageTrophy", &winnnerEngine::imageTrophy)
      .field("trophies", &winnnerEngine::trophies)
      .field("btnAgain", &winnnerEngine::btnAgain)
      .field("btnNext", &winnnerEngine::btnNext)
      .action("getGameWin", &winnnerEngine::getGameWin)
      .action("setGameWin", &winnnerEngine::setGameWin)
      .method("setUI", &winnnerEngine::setUI)
      .method("showLoading", &winnnerEngine::showLoading)
      .method("actionRate", &winnnerEngine::actionRate)
      .method("actionPlayAgainNewGame", &winnnerEngine::actionPlayAgainNewGame)
      .method("actionPlayNextNewGame", &winnnerEngine::actionPlayNextNewGame)
      .method("actionGoHome", &winnnerEngine::actionGoHome);
}

}  // namespace varnok
