// Registers the game-services and analytics classes under the names scene files and the
// headless runner's `call` use. Registering twice is harmless, so tests may call it freely.
#include "services/ServicesTypes.hpp"

#include "platform/gameservices/PlatformLeaderboardScreen.hpp"
#include "services/LeaderboardManager.hpp"
#include "services/achievementManager.hpp"
#include "services/eventManager.hpp"

namespace varnok {

void registerServicesTypes() {
  auto& r = TypeRegistry::global();
  r.add<PlatformLeaderboardScreen>("PlatformLeaderboardScreen");
  r.add<LeaderboardManager>("LeaderboardManager");
  r.add<achievementManager>("achievementManager");
  r.addStatic<eventManager>("eventManager");
}

}  // namespace varnok
