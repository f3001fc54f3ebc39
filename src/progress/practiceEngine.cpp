// Practice browsing and the best-score table. The table is read from the store once per visit
// of the menu (and on first use otherwise) and written back whole on every new best score.
#include "progress/practiceEngine.hpp"

#include "flow/navigationEngine.hpp"
#include "flow/utilityEngine.hpp"
#include "platform/Services.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "sound/soundsEngine.hpp"

namespace varnok {

// --- the table

std::vector<std::string> practiceEngine::getPracticeScore() {
  // Without a store the text is empty, which splits into one empty part and reads as a score of 0.
  PreferenceStore* prefs = Services::get().prefs;
  return storedtable::split(prefs ? prefs->getString(kStoreKey, "") : std::string());
}

int practiceEngine::getInt(std::string value) { return storedtable::parse(value); }

void practiceEngine::setPracticeScore() {
  std::vector<std::string> parts = getPracticeScore();
  // The shorter of the two lengths ends the copy: a stored "5-3" sets entries 0 and 1 and leaves
  // the other 88 as they were, while surplus parts are dropped.
  for (size_t i = 0; i < parts.size() && i < practiceScore.size(); ++i)
    practiceScore[i] = getInt(parts[i]);
  // Set even when there was no store, so later calls work on the table in memory and do not try to
  // read again.
  isLoaded = true;
}

void practiceEngine::ensureLoaded() {
  if (!isLoaded) setPracticeScore();
}

int practiceEngine::getScore(int rank) {
  ensureLoaded();
  // The range check comes before the index is used; a rank outside 0 to 89 simply reads as 0.
  if (!storedtable::holds(rank)) return 0;
  return practiceScore[static_cast<size_t>(rank)];
}

void practiceEngine::setScore(int rank, int score) {
  ensureLoaded();
  if (!storedtable::holds(rank)) {
    debugLog("practiceEngine: there is no game " + std::to_string(rank) + "; its score " +
             std::to_string(score) + " is not kept");
    return;
  }
  // The new value replaces the old one without a comparison, so the caller must already know that
  // it is the better score.
  practiceScore[static_cast<size_t>(rank)] = score;
  savePracticeScore();
}

void practiceEngine::savePracticeScore() {
  PreferenceStore* prefs = Services::get().prefs;
  if (!prefs) {
    // The table in memory keeps the new score even when it cannot be saved, so it still counts
    // until the app ends.
    debugLog("practiceEngine: no preference store, the best scores are not saved");
    return;
  }
  // The key holds all entries in one text, so changing a single score rewrites the whole table.
  prefs->setString(kStoreKey, storedtable::join(practiceScore));
  prefs->saveSoon();
}

int practiceEngine::getSumScore() {
  ensureLoaded();
  // The sum is held within the int range, so damaged entries cannot turn the total negative by
  // overflow.
  return storedtable::sum(practiceScore);
}

// --- the screen

void practiceEngine::Start() {
  // Reads the store again even if the table is loaded, and does so before navigation and the
  // total, which both show values from it.
  setPracticeScore();
  navigation(0);
  if (Label* total = textTotalScore.get()) total->text = std::to_string(getSumScore());
}

void practiceEngine::navigation(int step) {
  if (step != 0) playClickSound();
  current += step;
  // Wrapping must come before drawing, because updateLayers uses the index directly and checks
  // only for an empty list. It also covers a kept index that is too large for this scene's
  // pictures.
  navigationSizeControl();
  updateLayers();
}

// Wraps both ways, whatever the step, so the screen never shows a game that is not there.
void practiceEngine::navigationSizeControl() {
  int count = static_cast<int>(sprites.size());
  // The remainder below would divide by zero without pictures, so this case leaves early.
  if (count == 0) {
    current = 0;
    return;
  }
  current %= count;
  // In C++ the remainder takes the sign of the dividend. With 90 games, one step back from 0 gives
  // -1 % 90 = -1, and adding 90 gives 89; one step on from 89 gives 90 % 90 = 0.
  if (current < 0) current += count;
}

void practiceEngine::updateLayers() {
  int count = static_cast<int>(sprites.size());
  if (count == 0) {
    debugLog("practiceEngine: the scene gives no game pictures, nothing to browse");
    return;
  }
  size_t shown = static_cast<size_t>(current);
  if (Button* game = btnGame.get()) {
    if (Image* picture = game->gameObject().getComponent<Image>()) picture->sprite = sprites[shown];
  }
  if (Label* page = textPage.get())
    page->text = std::to_string(current + 1) + "/" + std::to_string(count);
  int best = getScore(current);
  if (Label* score = textScore.get()) score->text = std::to_string(best);
  utilityEngine* run = utilityEngine::instance.get();
  // Without the shared engine object the game is shown with 0 stars. A result that has no picture
  // in the list leaves the star image unchanged.
  int earned = run ? run->decideStars(current, best) : 0;
  if (Image* star = imageStar.get();
      star && earned >= 0 && static_cast<size_t>(earned) < stars.size())
    star->sprite = stars[static_cast<size_t>(earned)];
}

void practiceEngine::actionOpenPracticeGame() {
  if (paused) return;
  // The panel call also sets the paused flag, which makes the check above refuse a second press;
  // nothing in this class clears it.
  showLoadingPanel();
  // The zero-based index shown is passed on as the game, the same number that getScore takes as
  // its rank.
  navigationEngine::actionStartPracticeGame(current);
}

void practiceEngine::showLoadingPanel() {
  playClickSound();
  paused = true;
  if (GameObject* loading = panelLoading.get()) loading->setActive(true);
}

void practiceEngine::playClickSound() {
  if (soundsEngine* sounds = soundsEngine::instance.get())
    sounds->PlaySound(soundsEngine::Sound::menu);
}

void practiceEngine::describe(TypeBuilder<practiceEngine>& t) {
  // Static functions are bound with action and instance functions with method. The shared index
  // and table are not registered as fields.
  t.field("panelLoading", &practiceEngine::panelLoading)
      .field("sprites", &practiceEngine::sprites)
      .field("stars", &practiceEngine::stars)
      .field("imageStar", &practiceEngine::imageStar)
      .field("btnGame", &practiceEngine::btnGame)
      .field("textPage", &practiceEngine::textPage)
      .field("textScore", &practiceEngine::textScore)
      .field("textTotalScore", &practiceEngine::textTotalScore)
      .field("btnLeft", &practiceEngine::btnLeft)
      .field("btnRight", &practiceEngine::btnRight)
      .field("paused", &practiceEngine::paused)
      .action("getPracticeScore", &practiceEngine::getPracticeScore)
      .action("getInt", &practiceEngine::getInt)
      .action("setPracticeScore", &practiceEngine::setPracticeScore)
      .action("getScore", &practiceEngine::getScore)
      .action("setScore", &practiceEngine::setScore)
      .action("savePracticeScore", &practiceEngine::savePracticeScore)
      .action("getSumScore", &practiceEngine::getSumScore)
      .method("navigation", &practiceEngine::navigation)
      .method("actionOpenPracticeGame", &practiceEngine::actionOpenPracticeGame)
      .method("navigationSizeControl", &practiceEngine::navigationSizeControl)
      .method("updateLayers", &practiceEngine::updateLayers)
      .method("showLoadingPanel", &practiceEngine::showLoadingPanel)
      .method("playClickSound", &practiceEngine::playClickSound);
}

}  // namespace varnok
