// The player's choice of signing in to the phone's game services at start, kept in the
// preference GAMECENTER1 (0: sign in, 1: the player declined or the last sign-in failed).
#pragma once

namespace varnok {

// True unless the player declined; without a preference store, true.
bool gameCenterSignInWanted();
// Stores and flushes the choice; without a preference store it is lost, with a debug line.
void storeGameCenterSignIn(bool wanted);

}  // namespace varnok
