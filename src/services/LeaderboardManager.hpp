// The game's side of the game-services platform: sign-in of the player, score and achievement
// reports, and the platform's leaderboard screen. Failures show only in the debug log.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class LeaderboardManager : public Component {
 public:
  // Signed in, or a sign-in was asked for through the leaderboard button. Lasts for the run.
#define LEADERBOARDMANAGER_STATICS(X) X(bool, isloged, false)
  VARNOK_STATIC_STATE(LEADERBOARDMANAGER_STATICS)

  // Automatic sign-in, unless a sign-in already happened or the player's device says not to.
  void Start() override;

  static void AuthenticateToGameCenter();
  static void ReportScore(int64_t score, std::string leaderboardID);
  static void ReportAchievement(std::string achievementId);
  // The first press while signed out only signs in; the platform's screen opens on the next.
  static void ShowLeaderboard();

  static void describe(TypeBuilder<LeaderboardManager>& t);
};

}  // namespace varnok
