// One registration per component of the event screens; a repeat returns the first, so tests
// may call this freely.
#include "events/EventTypes.hpp"

#include "events/WSEvent.hpp"
#include "events/WSEventGameEnd.hpp"
#include "events/WSEventLeaderboard.hpp"
#include "events/WSEventNewGame.hpp"
#include "events/WSEventNewGameEnd.hpp"
#include "events/WSEventSetUserFlag.hpp"
#include "events/eventFlagRatio.hpp"
#include "events/eventGameEngine.hpp"

namespace varnok {

void registerEventTypes() {
  auto& r = TypeRegistry::global();
  r.add<WSEvent>("WSEvent");
  r.add<WSEventNewGame>("WSEventNewGame");
  r.add<WSEventNewGameEnd>("WSEventNewGameEnd");
  r.add<eventGameEngine>("eventGameEngine");
  r.add<WSEventGameEnd>("WSEventGameEnd");
  r.add<WSEventLeaderboard>("WSEventLeaderboard");
  r.add<eventFlagRatio>("eventFlagRatio");
  r.add<WSEventSetUserFlag>("WSEventSetUserFlag");
}

}  // namespace varnok
