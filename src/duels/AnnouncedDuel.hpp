// The newest duel id the player has been told about, by a banner or by the active duels of the
// my-games list; the banner poll sends it so that only newer duels are announced. The banner
// (notifications/WSNotification) owns it as its static field; the my-games list, a floor below,
// raises it through this base.
#pragma once

#include "platform/engine/StaticState.hpp"

namespace varnok {

struct AnnouncedDuel {
#define ANNOUNCEDDUEL_STATICS(X) X(int, lastGamePlayId, 0)
  VARNOK_STATIC_STATE(ANNOUNCEDDUEL_STATICS)
};

}  // namespace varnok
