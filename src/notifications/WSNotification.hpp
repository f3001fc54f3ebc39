// The notification banners' memory of the newest duel the player has been shown, for now only
// the number that the my-games list raises; the banners themselves come with their own screen.
#pragma once

namespace varnok {

class WSNotification {
 public:
  static inline int lastGamePlayId = 0;
};

}  // namespace varnok
