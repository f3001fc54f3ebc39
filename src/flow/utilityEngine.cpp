// The run state and the catalogue it is built from, with the flow's device preferences.
// Every operation checks its input first, so a refused request leaves the previous run whole.
#include "flow/utilityEngine.hpp"

#include <climits>
#include <cmath>
#include <optional>
#include <string_view>

#include "flow/DuelRunState.hpp"
#include "platform/Services.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/engine/Singleton.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "services/GameCenterChoice.hpp"
#include "services/eventManager.hpp"

namespace varnok {

namespace {

// Holds the game catalogue and turns a cup, a single catalogue index or a duel's scene list into
// the list of games to play. The constructor copies the table into per-column arrays; a run
// builder validates its request, sets the mode flags, fills gameList from those arrays and puts
// the cursor at 0. navigationEngine then loads the scene under the cursor and moves it on through
// nextGame. Preferences take a separate path through two helpers that tolerate a missing store.
// The mode flags are static, so they outlive scene loads and each builder must set both.
struct CatalogueEntry {
  // Build index that navigationEngine loads, not the position in this table.
  int scene;
  int shootCount;
  int target;
  // Goal of a practice game and also the three-star mark in decideStars.
  int practiceTarget;
};

// By catalogue index. In eight games the target is not below the throw limit: one throw
// there can knock down several counted objects.
constexpr std::array<CatalogueEntry, utilityEngine::kGameCount> kCatalogue{{
    // cup 1
    {5, 5, 3, 17},
    {8, 10, 8, 17},
    {7, 10, 3, 12},
    {10, 12, 5, 12},
    {11, 6, 3, 16},
    {12, 8, 2, 12},
    {4, 9, 3, 8},
    {6, 12, 8, 14},
    {3, 11, 9, 20},
    {9, 8, 3, 12},
    // cup 2
    {29, 7, 5, 17},
    {14, 6, 4, 17},
    {18, 7, 2, 10},
    {31, 11, 12, 24},
    {27, 12, 9, 17},
    {26, 6, 1, 3},
    {23, 6, 3, 11},
    {17, 4, 3, 17},
    {16, 11, 8, 14},
    {25, 5, 2, 10},
    // cup 3
    {13, 7, 5, 17},
    {15, 8, 6, 17},
    {20, 6, 3, 9},
    {22, 5, 2, 10},
    {19, 7, 3, 9},
    {28, 8, 6, 17},
    {24, 5, 2, 10},
    {30, 5, 6, 24},
    {21, 10, 8, 15},
    {32, 4, 2, 11},
    // cup 4
    {37, 9, 6, 14},
    {48, 5, 4, 18},
    {61, 6, 2, 9},
    {49, 6, 4, 14},
    {52, 5, 3, 13},
    {45, 8, 2, 7},
    {44, 7, 5, 17},
    {62, 5, 3, 16},
    {60, 5, 3, 14},
    {56, 5, 3, 14},
    // cup 5
    {64, 6, 5, 17},
    {51, 4, 2, 12},
    {43, 5, 8, 24},
    {55, 10, 9, 18},
    {41, 6, 2, 8},
    {63, 5, 3, 10},
    {42, 7, 5, 14},
    {57, 6, 3, 14},
    {39, 4, 2, 14},
    {46, 7, 8, 18},
    // cup 6
    {53, 7, 4, 14},
    {47, 4, 3, 17},
    {50, 6, 3, 14},
    {38, 6, 4, 15},
    {58, 5, 4, 18},
    {40, 5, 1, 6},
    {66, 6, 3, 14},
    {65, 6, 6, 22},
    {54, 4, 2, 13},
    {59, 5, 3, 12},
    // cup 7
    {85, 6, 5, 20},
    {75, 6, 3, 14},
    {93, 3, 2, 15},
    {77, 6, 2, 8},
    {95, 9, 14, 36},
    {72, 7, 3, 6},
    {80, 4, 3, 15},
    {91, 9, 8, 18},
    {67, 8, 3, 11},
    {81, 8, 4, 14},
    // cup 8
    {86, 9, 12, 36},
    {78, 7, 3, 8},
    {89, 5, 3, 12},
    {79, 13, 3, 5},
    {92, 10, 9, 20},
    {70, 7, 2, 6},
    {88, 14, 8, 11},
    {83, 5, 3, 14},
    {73, 11, 4, 8},
    {69, 12, 2, 5},
    // cup 9
    {84, 14, 11, 20},
    {76, 6, 2, 8},
    {87, 6, 3, 13},
    {94, 6, 3, 12},
    {71, 6, 1, 5},
    {74, 10, 2, 4},
    {82, 10, 5, 12},
    {90, 16, 16, 20},
    {68, 10, 4, 5},
    {96, 12, 4, 8},
}};

constexpr int kRanksPerCup = 10;
// 90 games in tens give 9 cups; a new cup needs ten more rows and a larger kGameCount.
constexpr int kCupCount = utilityEngine::kGameCount / kRanksPerCup;

bool isCatalogueIndex(int i) { return i >= 0 && i < utilityEngine::kGameCount; }

// The server's scene list, "4-17-33": every piece must be a plain decimal catalogue index.
// Anything else (an empty list or piece, a sign, a space, a number out of range) refuses
// the whole list, since playing part of a duel would not be the duel the opponent plays.
std::optional<std::vector<int>> parseSceneList(std::string_view m, std::string& why) {
  // Order and repeats are kept: "4-4" plays the same game twice.
  std::vector<int> indices;
  size_t start = 0;
  while (true) {
    size_t end = m.find('-', start);
    std::string_view piece =
        end == std::string_view::npos ? m.substr(start) : m.substr(start, end - start);
    // "905" grows to 9, then 90, and stops there, which is already out of range and refused.
    // Leading zeros pass, so "007" is 7.
    int value = 0;
    bool ok = !piece.empty();
    for (char ch : piece) {
      if (ch < '0' || ch > '9') {
        ok = false;
        break;
      }
      // Past the catalogue already: stop growing, so a long piece cannot overflow.
      if (value < utilityEngine::kGameCount) value = value * 10 + (ch - '0');
    }
    if (!ok || !isCatalogueIndex(value)) {
      why = "the piece \"" + std::string(piece) + "\" is not a game number 0.." +
            std::to_string(utilityEngine::kGameCount - 1);
      return std::nullopt;
    }
    indices.push_back(value);
    if (end == std::string_view::npos) return indices;
    // After a trailing dash, as in "4-", start equals the length; substr then gives an empty
    // piece, which refuses the list.
    start = end + 1;
  }
}

// Without a store (a test world, say) reads give the defaults and writes are dropped.
int readPreference(const std::string& key, int fallback) {
  PreferenceStore* prefs = Services::get().prefs;
  return prefs ? prefs->getInt(key, fallback) : fallback;
}

void writePreference(const std::string& key, int value, bool flush) {
  PreferenceStore* prefs = Services::get().prefs;
  if (!prefs) {
    debugLog("no preference store: " + key + " is not saved");
    return;
  }
  prefs->setInt(key, value);
  // Without the flush the value is set in the store but waits for a later save.
  if (flush) prefs->saveSoon();
}

}  // namespace

// The rows are plain ints in the order scene, shootCount, target, practiceTarget; a swapped pair
// would still compile and only show up in play.
utilityEngine::utilityEngine() {
  for (size_t i = 0; i < kCatalogue.size(); ++i) {
    scene[i] = kCatalogue[i].scene;
    shootCount[i] = kCatalogue[i].shootCount;
    target[i] = kCatalogue[i].target;
    practiceTarget[i] = kCatalogue[i].practiceTarget;
  }
}

void utilityEngine::describe(TypeBuilder<utilityEngine>& t) {
  t.method("startGame", &utilityEngine::startGame)
      .method("startPracticeGame", &utilityEngine::startPracticeGame)
      .method("startMultiGame", &utilityEngine::startMultiGame)
      .method("getCurrentGame", &utilityEngine::getCurrentGame)
      .method("nextGame", &utilityEngine::nextGame)
      .method("isLastGame", &utilityEngine::isLastGame)
      .method("decideStars", &utilityEngine::decideStars)
      .method("getSound", &utilityEngine::getSound)
      .method("setSound", &utilityEngine::setSound)
      .method("showRate", &utilityEngine::showRate)
      .method("setShowedRate", &utilityEngine::setShowedRate)
      .method("needShowRate", &utilityEngine::needShowRate)
      .method("increaseGameOpenCount", &utilityEngine::increaseGameOpenCount)
      .method("splashStartGame", &utilityEngine::splashStartGame)
      .method("SetMultiState", &utilityEngine::SetMultiState)
      .method("GetMultiState", &utilityEngine::GetMultiState)
      .method("showGameCenter", &utilityEngine::showGameCenter)
      .method("setGameCenter", &utilityEngine::setGameCenter);
}

// The splash, the menu and navigationEngine find the run state through this static handle and test
// it for null.
void utilityEngine::Awake() { adoptSingleton(instance, *this); }

// --- run builders

bool utilityEngine::startGame() {
  // cup is a static that other code can set, so it is checked here before it is used to index the
  // arrays.
  if (cup < 1 || cup > kCupCount) {
    debugLog("startGame: cup " + std::to_string(cup) + " is not a cup 1.." +
             std::to_string(kCupCount) + "; the run is not started");
    return false;
  }
  enjoyMode = false;
  // Changes the flag in memory only; the saved section stays as SetMultiState last wrote it.
  isMultiplayerMode = false;
  gameList.clear();
  for (int rank = 0; rank < kRanksPerCup; ++rank) {
    // Cups count from 1 and ranks from 0: cup 2, rank 3 gives 2 * 10 + 3 - 10 = 13, which is scene
    // 31 with 11 throws and target 12.
    size_t i = static_cast<size_t>(cup * kRanksPerCup + rank - kRanksPerCup);
    gameList.push_back({rank, scene[i], shootCount[i], target[i]});
  }
  currentGame = 0;
  return true;
}

bool utilityEngine::startPracticeGame(int y) {
  if (!isCatalogueIndex(y)) {
    debugLog("startPracticeGame: " + std::to_string(y) +
             " is not a game number; the run is not started");
    return false;
  }
  enjoyMode = true;
  isMultiplayerMode = false;
  gameList.clear();
  size_t i = static_cast<size_t>(y);
  // The first value is the catalogue index here, but the rank within the run in the other
  // builders. Index 0 gives scene 5 with 20 throws and target 17, not the cup's 5 and 3.
  gameList.push_back({y, scene[i], kPracticeShootCount, practiceTarget[i]});
  currentGame = 0;
  return true;
}

bool utilityEngine::startMultiGame(int id, std::string username, int userChar, int kind,
                                   std::string m) {
  std::string why;
  // Parsed before anything is assigned, so a refused list leaves the run, the flags and the duel
  // state as they were.
  std::optional<std::vector<int>> indices = parseSceneList(m, why);
  if (!indices) {
    debugLog("startMultiGame: the scene list \"" + m + "\" cannot be played: " + why +
             "; the run is not started");
    return false;
  }
  isMultiplayerMode = true;
  // Set for duels as well as practice, so enjoyMode alone does not tell the two apart;
  // isMultiplayerMode does.
  enjoyMode = true;
  // An id of 0 or less makes actionNextGame finish on the event end screen instead of the duel
  // result.
  DuelRunState::id = id;
  DuelRunState::multiCup = kind;
  // These are static and would otherwise carry the previous duel's result into this one.
  DuelRunState::score = 0;
  DuelRunState::shootedCount = 0;
  DuelRunState::multiTime = 0;
  DuelRunState::username = std::move(username);
  DuelRunState::userChar = userChar;
  gameList.clear();
  // "4-17-33" becomes ranks 0, 1 and 2 with scenes 11, 17 and 49, each with 20 throws and target
  // 999.
  for (size_t rank = 0; rank < indices->size(); ++rank)
    gameList.push_back({static_cast<int>(rank), scene[static_cast<size_t>((*indices)[rank])],
                        kMultiShootCount, kMultiTarget});
  currentGame = 0;
  return true;
}

// --- cursor

varnokGame utilityEngine::getCurrentGame() {
  // Covers an empty run and a cursor outside the list.
  if (currentGame < 0 || static_cast<size_t>(currentGame) >= gameList.size()) return {};
  return gameList[static_cast<size_t>(currentGame)];
}

int utilityEngine::nextGame() {
  if (isLastGame()) {
    debugLog("nextGame: the run has no game after this one; the cursor stays");
  } else {
    ++currentGame;
  }
  // Read after the move, so this is the new game's scene; on the last game it is the same scene
  // again.
  return getCurrentGame().gameSceneNumber;
}

bool utilityEngine::isLastGame() {
  // Adding 1 to the cursor avoids size() - 1, which would wrap on an empty list. With ten games
  // the cursor is last at 9, and an empty run counts as finished.
  return currentGame < 0 || static_cast<size_t>(currentGame) + 1 >= gameList.size();
}

// --- practice stars

int utilityEngine::decideStars(int i, int score) {
  if (!isCatalogueIndex(i)) return 0;
  int t = practiceTarget[static_cast<size_t>(i)];
  if (score >= t) return 3;
  // Rounding down favours the player: for a target of 17, 12.75 becomes 12 and 8.5 becomes 8, so
  // 12 to 16 earns two stars and 8 to 11 one. The lowest practice target, 3, gives marks of 2 and
  // 1, so a score of 0 earns none.
  if (score >= static_cast<int>(std::floor(0.75 * t))) return 2;
  if (score >= static_cast<int>(std::floor(0.5 * t))) return 1;
  return 0;
}

// --- preferences

bool utilityEngine::getSound() { return readPreference("Sound", 1) == 1; }

// getSound takes only 1 as on; any other stored number reads as off.
void utilityEngine::setSound(int i) { writePreference("Sound", i, true); }

bool utilityEngine::showRate() { return readPreference("RATEUS", 0) == 1; }

void utilityEngine::setShowedRate(int state) {
  eventManager::eventRateShow();
  writePreference("RATEUS", state, true);
}

// True at 0, 3, 6 and so on, including a count that was never written.
bool utilityEngine::needShowRate() { return readPreference("GAMEOPENCOUNT", 0) % 3 == 0; }

// A damaged store could hold the largest int; the count then stays there instead of wrapping.
void utilityEngine::increaseGameOpenCount(int value) {
  // Expects the current count and stores the next one; passing an already raised count would skip
  // a step.
  writePreference("GAMEOPENCOUNT", value < INT_MAX ? value + 1 : value, true);
}

// Runs at the splash and again when the menu shows the rating prompt, so the count can run ahead
// of the real number of starts.
void utilityEngine::splashStartGame() { increaseGameOpenCount(readPreference("GAMEOPENCOUNT", 0)); }

// Written often while the player moves between the sections, so the next flush takes it along.
void utilityEngine::SetMultiState(bool state) {
  writePreference("GAMEMULTIPLAYER", state ? 1 : 0, false);
  // Takes effect even when there is no store to write to.
  isMultiplayerMode = state;
}

void utilityEngine::GetMultiState() {
  // Replaces the flag in memory with the saved section; the splash calls this before choosing
  // which home to load.
  isMultiplayerMode = readPreference("GAMEMULTIPLAYER", 0) == 1;
}

bool utilityEngine::showGameCenter() { return gameCenterSignInWanted(); }

void utilityEngine::setGameCenter(bool state) { storeGameCenterSignIn(state); }

}  // namespace varnok
