// The windowed game from start to end: the runtime, the window, and either the real-time loop
// (the player's own input) or a script driving it frame by frame, as headless runs are driven.
#pragma once

#include <iosfwd>

#include "app/LaunchOptions.hpp"

namespace varnok {

// Returns the exit status. Throws StartupError or WindowError (main reports them).
int runDesktop(const LaunchOptions& options, std::istream* script);

}  // namespace varnok
