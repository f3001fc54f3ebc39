// Where an event stands at a moment: which period it is in, whether that period is open for play,
// which period finished last, and the seconds until the next change.
#pragma once

#include <cstdint>

#include "settings/EventDefinition.hpp"

namespace varnok::server {

struct EventPhase {
  bool active = false;             // started, not over and switched on
  bool running = false;            // open for play now
  std::int64_t period = -1;        // the current period (-1 before the first)
  std::int64_t lastFinished = -1;  // the newest period whose play has closed (-1 for none)
  std::int64_t timeLeft = 0;       // seconds until play closes, or until the next period opens
};

EventPhase eventPhase(const EventDefinition& event, std::int64_t now);

}  // namespace varnok::server
