// The new-game panel's request that the friends panel open on its next frame. The friends panel
// (social/WSFriends) owns the flag as its static field; the duel screens, a floor below it, set it
// through this base.
#pragma once

namespace varnok {

struct FriendsPanelRequest {
  static inline bool willOpen = false;
};

}  // namespace varnok
