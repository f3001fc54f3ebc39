// The badge counts announced duels on top of the count the online home received, so the player
// sees the new duel before the next profile reply.
#include "notifications/WSNotification.hpp"

#include <string>

#include "duels/WSMain.hpp"
#include "flow/ScreenHelpers.hpp"

namespace varnok {

void WSNotification::updateBadge() {
  ++WSMain::myGamesCount;
  screen::setText(textMyGamesCount, std::to_string(WSMain::myGamesCount));
  screen::setShown(gBadge, WSMain::myGamesCount > 0);
}

void WSNotification::describe(TypeBuilder<WSNotification>& t) {
  t.field("gBadge", &WSNotification::gBadge)
      .field("textMyGamesCount", &WSNotification::textMyGamesCount)
      .method("updateBadge", &WSNotification::updateBadge);
}

}  // namespace varnok
