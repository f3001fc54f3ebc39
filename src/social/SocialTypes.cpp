// One registration per component of the social screens; a repeat returns the first, so tests
// may call this freely.
#include "social/SocialTypes.hpp"

#include "social/WSFriends.hpp"
#include "social/WSLeaderboard.hpp"
#include "social/charEngine.hpp"
#include "social/leaderboardList.hpp"
#include "social/multiLeaderboardEngine.hpp"
#include "social/settingsEngine.hpp"

namespace varnok {

void registerSocialTypes() {
  auto& r = TypeRegistry::global();
  r.add<WSFriends>("WSFriends");
  r.add<WSLeaderboard>("WSLeaderboard");
  r.add<multiLeaderboardEngine>("multiLeaderboardEngine");
  r.add<leaderboardList>("leaderboardList");
  r.add<charEngine>("charEngine");
  r.add<settingsEngine>("settingsEngine");
}

}  // namespace varnok
