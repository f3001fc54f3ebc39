// Registers the friends panel, the online leaderboard, the avatar picker and the username panel
// under the names scene files, button bindings and the headless runner use.
#pragma once

namespace varnok {

void registerSocialTypes();

}  // namespace varnok
