// Period arithmetic of the events. Periods follow each other from the event's start with no gap;
// each one is open for play for its first `play` seconds and then shows its winners.
#include "rules/EventCalendar.hpp"

#include <algorithm>

namespace varnok::server {

EventPhase eventPhase(const EventDefinition& e, std::int64_t now) {
  EventPhase p;
  if (now < e.start) {
    p.timeLeft = e.start - now;
    return p;
  }
  if (e.end != 0 && now >= e.end) {
    p.period = (e.end - 1 - e.start) / e.period;
    p.lastFinished = p.period;
    return p;
  }
  std::int64_t offset = (now - e.start) % e.period;
  p.period = (now - e.start) / e.period;
  p.running = offset < e.play && e.active;
  p.active = e.active;
  p.lastFinished = offset < e.play ? p.period - 1 : p.period;
  p.timeLeft = offset < e.play ? e.play - offset : e.period - offset;
  if (e.end != 0) p.timeLeft = std::min(p.timeLeft, e.end - now);
  return p;
}

}  // namespace varnok::server
