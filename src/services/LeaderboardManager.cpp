// Every platform call is guarded: whatever the platform throws ends as the debug line "error".
// The debug lines are the ones the developers grep for, so their texts stay as they are.
#include "services/LeaderboardManager.hpp"

#include "platform/base/DebugLog.hpp"
#include "platform/gameservices/GameServicesClient.hpp"
#include "services/GameCenterChoice.hpp"

namespace varnok {

namespace {

// Carries the player's sign-in, score and achievement reports and the request for the leaderboard
// screen to the current game-services client. The static isloged picks the path: Start signs in
// only while it is false and the stored choice allows it, and ShowLeaderboard opens the platform's
// screen only while it is true. The sign-in callback writes its result back to that stored choice.
// A callback that the platform runs after its call has returned is outside this try block.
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
  if (!isloged && gameCenterSignInWanted()) AuthenticateToGameCenter();
}

void LeaderboardManager::AuthenticateToGameCenter() {
  guardedPlatformCall([] {
    GameServicesClient& client = GameServicesClient::current();
    client.initialize();
    // A failure leaves isloged as it was and stores the refusal, so later Start calls skip the
    // sign-in until a successful one stores the choice again.
    client.signIn([](bool success) {
      if (success) {
        isloged = true;
        storeGameCenterSignIn(true);
        debugLog("Authentication successful");
      } else {
        storeGameCenterSignIn(false);
        debugLog("Authentication failed");
      }
    });
  });
}

void LeaderboardManager::ReportScore(int64_t score, std::string leaderboardID) {
  debugLog("ReportScore " + std::to_string(score) + " on leaderboard " + leaderboardID);
  guardedPlatformCall([&] {
    // The inner callback copies score and leaderboardID because it may outlive this function; the
    // outer lambda may capture by reference because the guard runs it at once.
    GameServicesClient::current().reportScore(
        score, leaderboardID, [score, leaderboardID](bool success) {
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
    GameServicesClient::current().reportProgress(
        achievementId, 100.0, [achievementId](bool success) {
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
  // Raised before the request, so the next press takes the branch above without depending on the
  // callback.
  isloged = true;
  AuthenticateToGameCenter();
}

void LeaderboardManager::describe(TypeBuilder<LeaderboardManager>& t) {
  t.action("AuthenticateToGameCenter", &LeaderboardManager::AuthenticateToGameCenter)
      .action("ReportScore", &LeaderboardManager::ReportScore)
      .action("ReportAchievement", &LeaderboardManager::ReportAchievement)
      .action("ShowLeaderboard", &LeaderboardManager::ShowLeaderboard);
}

}  // namespace varnok
