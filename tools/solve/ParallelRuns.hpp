// Many game runs side by side: `jobs` threads each start one game process at a time; the results
// come back in the order of the scripts, whichever process finished first.
#pragma once

#include <string>
#include <vector>

#include "GameProcess.hpp"

namespace varnok::solve {

std::vector<RunResult> runAll(const GameProcess& game, const std::vector<std::string>& scripts,
                              int jobs);

}  // namespace varnok::solve
