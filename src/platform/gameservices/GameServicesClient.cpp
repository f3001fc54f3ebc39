// The process-wide game-services client and the recording null client.
// Only the main thread talks to game services, so the current client needs no lock.
#include "platform/gameservices/GameServicesClient.hpp"

#include <utility>

namespace varnok {

namespace {

std::unique_ptr<GameServicesClient>& clientSlot() {
  static std::unique_ptr<GameServicesClient> client = std::make_unique<NullGameServices>();
  return client;
}

void tell(const GameServicesDone& done, bool success) {
  if (done) done(success);
}

}  // namespace

GameServicesClient& GameServicesClient::current() { return *clientSlot(); }

std::unique_ptr<GameServicesClient> GameServicesClient::install(
    std::unique_ptr<GameServicesClient> client) {
  if (!client) client = std::make_unique<NullGameServices>();
  return std::exchange(clientSlot(), std::move(client));
}

void NullGameServices::signIn(GameServicesDone done) {
  ++signIns_;
  tell(done, true);
}

void NullGameServices::reportScore(int64_t score, const std::string& leaderboardId,
                                   GameServicesDone done) {
  scores_.push_back({leaderboardId, static_cast<double>(score)});
  tell(done, true);
}

void NullGameServices::reportProgress(const std::string& achievementId, double percent,
                                      GameServicesDone done) {
  achievements_.push_back({achievementId, percent});
  tell(done, true);
}

}  // namespace varnok
