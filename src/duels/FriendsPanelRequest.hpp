// The new-game panel's request that the friends panel open on its next frame. The friends panel
// (social/WSFriends) owns the flag as its static field; the duel screens, a floor below it, set it
// through this base.
#pragma once

#include "platform/engine/StaticState.hpp"

namespace varnok {

struct FriendsPanelRequest {
#define FRIENDSPANELREQUEST_STATICS(X) X(bool, willOpen, false)
  VARNOK_STATIC_STATE(FRIENDSPANELREQUEST_STATICS)
};

}  // namespace varnok
