// Registration of the game-services components, the stand-in leaderboard screen and the
// analytics events. Called once at start-up before any scene file is read.
#pragma once

namespace varnok {

void registerServicesTypes();

}  // namespace varnok
