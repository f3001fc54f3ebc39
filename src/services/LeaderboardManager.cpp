// Every platform call is guarded: whatever the platform throws ends as the debug line "error".
// The debug lines are the ones the developers grep for, so their texts stay as they are.
#include "services/LeaderboardManager.hpp"

#include "flow/utilityEngine.hpp"
#include "platform/Services.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/gameservices/GameServicesClient.hpp"
#include "platform/prefs/PreferenceStore.hpp"

namespace varnok {

bool LeaderboardManager::isloged = false;

namespace {

// The run state owns the automatic sign-in preference; without it (a scene that has none yet)
// the same preference is used directly.
constexpr const char* kGameCenterKey = "GAMECENTER1";

bool showGameCenter() {
  if (utilityEngine* run = utilityEngine::instance.get()) return run->showGameCenter();
  PreferenceStore* prefs = Services::get().prefs;
  return !prefs || prefs->getInt(kGameCenterKey, 0) == 0;
}

void setGameCenter(bool state) {
  if (utilityEngine* run = utilityEngine::instance.get()) return run->setGameCenter(state);
  if (PreferenceStore* prefs = Services::get().prefs) {
    prefs->setInt(kGameCenterKey, state ? 0 : 1);
    prefs->saveSoon();
  }
}

template <class Fn>
void guardedPlatformCall(Fn&& fn) {
  try {
    fn();
  } catch (...) {
    debugLog("error");
  }
}

}  // namespace

void LeaderboardManager::Start() {
  if (!isloged && showGameCenter()) AuthenticateToGameCenter();
}

void LeaderboardManager::AuthenticateToGameCenter() {
  guardedPlatformCall([] {
    GameServicesClient& client = GameServicesClient::current();
    client.initialize();
    client.signIn([](bool success) {
      if (success) {
        isloged = true;
        setGameCenter(true);
        debugLog("Authentication successful");
      } else {
        setGameCenter(false);
        debugLog("Authentication failed");
      }
    });
  });
}

void LeaderboardManager::ReportScore(int64_t score, std::string leaderboardID) {
  debugLog("ReportScore " + std::to_string(score) + " on leaderboard " + leaderboardID);
  guardedPlatformCall([&] {
    GameServicesClient::current().reportScore(score, leaderboardID, [score, leaderboardID](bool success) {
      if (success) {
        debugLog("Reported score successfully =>" + leaderboardID);
        debugLog("Reported score successfully");
      } else {
        debugLog("Failed to report score");
        debugLog("Failed to report score");
      }
      debugLog("New Score:" + std::to_string(score));
    });
  });
}

void LeaderboardManager::ReportAchievement(std::string achievementId) {
  debugLog("achievement =>" + achievementId);
  guardedPlatformCall([&] {
    GameServicesClient::current().reportProgress(achievementId, 100.0, [achievementId](bool success) {
      if (success) {
        debugLog("Reported achievement successfully =>" + achievementId);
        debugLog("Reported achievement successfully");
      } else {
        debugLog("Failed to report achievement");
        debugLog("Failed to report achievement");
      }
    });
  });
}

void LeaderboardManager::ShowLeaderboard() {
  if (isloged) {
    guardedPlatformCall([] { GameServicesClient::current().showLeaderboardUI(); });
    return;
  }
  isloged = true;
  AuthenticateToGameCenter();
}

void LeaderboardManager::describe(TypeBuilder<LeaderboardManager>& t) {
  t.staticField("isloged", &LeaderboardManager::isloged)
      .action("AuthenticateToGameCenter", &LeaderboardManager::AuthenticateToGameCenter)
      .action("ReportScore", &LeaderboardManager::ReportScore)
      .action("ReportAchievement", &LeaderboardManager::ReportAchievement)
      .action("ShowLeaderboard", &LeaderboardManager::ShowLeaderboard);
}

}  // namespace varnok
