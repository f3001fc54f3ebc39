// Cup browsing without wrap-around: the ends hide their browse button. A cup is playable when
// the one before it is won, so the screen opens on the first cup not yet won.
#include "progress/competitionEngine.hpp"

#include "flow/ScreenHelpers.hpp"
#include "flow/navigationEngine.hpp"
#include "flow/utilityEngine.hpp"
#include "localisation/languageManager.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "progress/winnnerEngine.hpp"
#include "sound/soundsEngine.hpp"

namespace varnok {

using screen::playClick;
using screen::setShown;
using screen::text;

// Derives what may be played from one number, the cups won, which is read again at every redraw.
// Start picks the opening cup and hands over to navigation, which moves and clamps the shared
// index and then has updateLayers redraw. That redraw also sets isCurrentLocked, which
// actionOpenStartGame relies on to refuse a locked cup.
void competitionEngine::Start() {
  int last = static_cast<int>(sprites.size()) - 1;
  current = winnnerEngine::getGameWin();
  // The number of cups won is also the zero-based index of the first unwon one: 3 won opens index
  // 3, the fourth cup. With nine pictures and 9 won it falls back to 8, and with no pictures to 0.
  if (current > last) current = last < 0 ? 0 : last;
  navigation(0);
}

void competitionEngine::navigation(int step) {
  // A step of 0, as Start passes, draws the screen without a click.
  if (step != 0) playClick();
  int count = static_cast<int>(sprites.size());
  if (count == 0) {
    debugLog("competitionEngine: the scene gives no cup pictures, nothing to browse");
    return;
  }
  // The buttons never go past an end; a larger step (from a script) stops there too.
  current += step;
  if (current < 0) current = 0;
  if (current > count - 1) current = count - 1;
  setShown(btnLeft, current > 0);
  setShown(btnRight, current < count - 1);
  updateLayers();
}

void competitionEngine::updateLayers() {
  int count = static_cast<int>(sprites.size());
  // The method is also registered by name and can run without navigation, so it checks the index
  // itself before using it on the list.
  if (current < 0 || current >= count) return;
  if (Label* page = textPage.get())
    page->text = std::to_string(current + 1) + "/" + std::to_string(count);
  Image* picture = nullptr;
  if (Button* game = btnGame.get()) picture = game->gameObject().getComponent<Image>();
  int won = winnnerEngine::getGameWin();
  // With 3 cups won, indices 0 to 2 show the win mark, index 3 is playable without it, and 4
  // onwards are locked.
  if (won < current) {
    if (picture) picture->sprite = spriteLocked;
    if (Label* name = textName.get()) name->text = text("locked");
    isCurrentLocked = true;
    setShown(winSprite, false);
  } else {
    if (picture) picture->sprite = sprites[static_cast<size_t>(current)];
    if (Label* name = textName.get()) name->text = text("cuptext" + std::to_string(current + 1));
    isCurrentLocked = false;
    setShown(winSprite, current < won);
  }
}

void competitionEngine::actionOpenStartGame() {
  // The lock flag starts as true, so nothing can be started before a cup has been drawn.
  if (paused || isCurrentLocked) return;
  playClick();
  // Nothing in this class clears the flag again, so further presses are ignored while the game
  // loads.
  paused = true;
  setShown(panelLoading, true);
  // The shared cup number counts from one while the index counts from zero; it is set before the
  // start call so the new game finds it in place.
  utilityEngine::cup = current + 1;
  navigationEngine::actionStartNewGame();
}

void competitionEngine::describe(TypeBuilder<competitionEngine>& t) {
  t.field("panelLoading", &competitionEngine::panelLoading)
      .field("sprites", &competitionEngine::sprites)
      .field("spriteLocked", &competitionEngine::spriteLocked)
      .field("btnGame", &competitionEngine::btnGame)
      .field("textPage", &competitionEngine::textPage)
      .field("textName", &competitionEngine::textName)
      .field("btnLeft", &competitionEngine::btnLeft)
      .field("btnRight", &competitionEngine::btnRight)
      .field("winSprite", &competitionEngine::winSprite)
      .field("paused", &competitionEngine::paused)
      .field("isCurrentLocked", &competitionEngine::isCurrentLocked)
      .method("navigation", &competitionEngine::navigation)
      .method("updateLayers", &competitionEngine::updateLayers)
      .method("actionOpenStartGame", &competitionEngine::actionOpenStartGame);
}

}  // namespace varnok
