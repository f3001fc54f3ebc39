// The notification banner of the online home, which also counts each announced duel on the
// my-games badge; and the newest duel id announced, shared by every banner and the my-games list.
#pragma once

#include "duels/AnnouncedDuel.hpp"
#include "notifications/WSNotificationEvent.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

// `lastGamePlayId`, the newest duel announced, is a static field of the base.
class WSNotification : public WSNotificationEvent, public AnnouncedDuel {
 public:
  ObjectRef gBadge;
  Handle<Label> textMyGamesCount;

  void updateBadge();

  static void describe(TypeBuilder<WSNotification>& t);

 protected:
  void onBannerShown() override { updateBadge(); }
};

}  // namespace varnok
