// Registration of the scoreboard, the level end screen, the countdown and the game clock with
// the type registry. Called once at start-up before any scene file is read.
#pragma once

namespace varnok {

void registerPlayCoreTypes();

}  // namespace varnok
