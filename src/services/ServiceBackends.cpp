// The phone platforms' clients would be chosen here; this build has only the local stand-ins.
// The analytics file lives beside the reports, so a player's data directory holds both.
#include "services/ServiceBackends.hpp"

#include <memory>

#include "platform/analytics/FileAnalyticsSink.hpp"
#include "platform/gameservices/LocalGameServices.hpp"
#include "services/GameServiceIds.hpp"

namespace varnok {

void installLocalServiceBackends(const std::filesystem::path& dataDir,
                                 const std::filesystem::path& stateDir, const Config& config) {
  GameServiceIds::load(config);
  GameServicesClient::install(
      std::make_unique<LocalGameServices>(dataDir / LocalGameServices::kFileName));
  auto analytics = std::make_unique<FileAnalyticsSink>(stateDir / FileAnalyticsSink::kFileName);
  analytics->appendInBackground();
  AnalyticsSink::install(std::move(analytics));
}

void removeServiceBackends() {
  GameServicesClient::install(nullptr);
  AnalyticsSink::install(nullptr);
}

}  // namespace varnok
