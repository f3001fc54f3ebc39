// The trophy room's two pages and the star table behind the star page. Lit and unlit pictures
// differ only in tint, so the same art serves both.
#include "progress/trophyEngine.hpp"

#include "flow/ScreenHelpers.hpp"
#include "platform/Services.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "progress/winnnerEngine.hpp"
#include "sound/soundsEngine.hpp"

namespace varnok {

namespace {

using screen::setShown;

// Keeps one number per game in a static table that is loaded on demand and saved whole, and draws
// the room from it and from the number of cups won. Start reads the table afresh, opens the trophy
// page silently and then tints both sets of pictures. The star count comes from updateStars, and
// updatePageUI only prints it, so a changed table needs updateStars before the page text is right.
constexpr Color kLit{1, 1, 1, 1};
// About 0.196 in each colour channel with full alpha, so an unlit picture is dark but still
// opaque.
constexpr Color kUnlit{50.0f / 255, 50.0f / 255, 50.0f / 255, 1};

}  // namespace

// --- the star table

std::vector<std::string> trophyEngine::getTrophyScore() {
  // A missing store reads like an empty one: a single empty part, which becomes 0.
  PreferenceStore* prefs = Services::get().prefs;
  return storedtable::split(prefs ? prefs->getString(kStoreKey, "") : std::string());
}

void trophyEngine::setTrophyScore() {
  std::vector<std::string> parts = getTrophyScore();
  // Stops at the shorter of the two lists, so a short text leaves the remaining entries untouched
  // and a long one cannot write past the table.
  for (size_t i = 0; i < parts.size() && i < trophyScore.size(); ++i)
    trophyScore[i] = getInt(parts[i]);
  isLoaded = true;
}

int trophyEngine::getInt(std::string value) { return storedtable::parse(value); }

void trophyEngine::ensureLoaded() {
  if (!isLoaded) setTrophyScore();
}

int trophyEngine::getScore(int rank) {
  ensureLoaded();
  // Ranks outside 0 to 89 have no entry and read as not won.
  if (!storedtable::holds(rank)) return 0;
  return trophyScore[static_cast<size_t>(rank)];
}

void trophyEngine::setScore(int rank, int score) {
  // Loading must come first, since the save below writes every entry and not just this one.
  ensureLoaded();
  if (!storedtable::holds(rank)) {
    debugLog("trophyEngine: there is no game " + std::to_string(rank) + "; its star is not kept");
    return;
  }
  // The value is stored as given, but updateStars counts only an exact 1 as a won star.
  trophyScore[static_cast<size_t>(rank)] = score;
  saveTrophyScore();
}

void trophyEngine::saveTrophyScore() {
  PreferenceStore* prefs = Services::get().prefs;
  // The star stays in the table for this run even when it cannot be written.
  if (!prefs) {
    debugLog("trophyEngine: no preference store, the practice stars are not saved");
    return;
  }
  prefs->setString(kStoreKey, storedtable::join(trophyScore));
  prefs->saveSoon();
}

// --- the room

void trophyEngine::Start() {
  setTrophyScore();
  // The trophy page does not show the star count, so it can be drawn before updateStars has worked
  // that count out.
  updatePageUI(true, false);
  updateTrophy();
  updateStars();
}

void trophyEngine::actionChangePage(bool isTrophy) { updatePageUI(isTrophy, true); }

void trophyEngine::updatePageUI(bool isTrophy, bool callSound) {
  if (callSound) {
    if (soundsEngine* sounds = soundsEngine::instance.get())
      sounds->PlaySound(soundsEngine::Sound::menu);
  }
  isTroph = isTrophy;
  // Each page is shown together with the button that leads to the other one, so exactly one page
  // and one button are switched on.
  setShown(goTrophy, isTrophy);
  setShown(btnStars, isTrophy);
  setShown(goStars, !isTrophy);
  setShown(btnTrophy, !isTrophy);
  if (Label* page = textPage.get()) {
    // With 12 stars won the star page reads "12/90"; the total is the table size, not the number
    // of pictures in the scene.
    page->text = isTrophy ? std::to_string(winnnerEngine::getGameWin()) + "/" +
                                std::to_string(winnnerEngine::kCupCount)
                          : std::to_string(wonStars) + "/" + std::to_string(storedtable::kEntries);
  }
}

void trophyEngine::updateTrophy() {
  int won = winnnerEngine::getGameWin();
  // With 3 cups won, pictures 0, 1 and 2 are lit and the rest are dark.
  for (size_t i = 0; i < imageTrophy.size(); ++i)
    if (Image* image = imageTrophy[i].get())
      image->color = static_cast<int>(i) < won ? kLit : kUnlit;
}

void trophyEngine::updateStars() {
  // Starting from zero keeps a repeated call from counting the same stars twice.
  wonStars = 0;
  for (size_t i = 0; i < imageStars.size() && i < trophyScore.size(); ++i) {
    bool won = trophyScore[i] == 1;
    // Counted before the image is looked up, so a star whose picture is gone still adds to the
    // total.
    if (won) ++wonStars;
    if (Image* image = imageStars[i].get()) image->color = won ? kLit : kUnlit;
  }
}

void trophyEngine::describe(TypeBuilder<trophyEngine>& t) {
  t.field("goTrophy", &trophyEngine::goTrophy)
      .field("goStars", &trophyEngine::goStars)
      .field("btnTrophy", &trophyEngine::btnTrophy)
      .field("btnStars", &trophyEngine::btnStars)
      .field("imageTrophy", &trophyEngine::imageTrophy)
      .field("imageStars", &trophyEngine::imageStars)
      .field("textPage", &trophyEngine::textPage)
      .field("wonStars", &trophyEngine::wonStars)
      .field("isTroph", &trophyEngine::isTroph)
      .action("getTrophyScore", &trophyEngine::getTrophyScore)
      .action("setTrophyScore", &trophyEngine::setTrophyScore)
      .action("getInt", &trophyEngine::getInt)
      .action("getScore", &trophyEngine::getScore)
      .action("setScore", &trophyEngine::setScore)
      .action("saveTrophyScore", &trophyEngine::saveTrophyScore)
      .method("actionChangePage", &trophyEngine::actionChangePage)
      .method("updatePageUI", &trophyEngine::updatePageUI)
      .method("updateTrophy", &trophyEngine::updateTrophy)
      .method("updateStars", &trophyEngine::updateStars);
}

}  // namespace varnok
