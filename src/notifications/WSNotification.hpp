// The notification banner of the online home, which also counts each announced duel on the
// my-games badge; and the newest duel id announced, shared by every banner and the my-games list.
#pragma once

#include "notifications/WSNotificationEvent.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

class WSNotification : public WSNotificationEvent {
 public:
#define WSNOTIFICATION_STATICS(X)                                                                  \
  X(int, lastGamePlayId, 0)
  VARNOK_STATIC_STATE(WSNOTIFICATION_STATICS)

  ObjectRef gBadge;
  Handle<Label> textMyGamesCount;

  void updateBadge();

  static void describe(TypeBuilder<WSNotification>& t);

 protected:
  void onBannerShown() override { updateBadge(); }
};

}  // namespace varnok
