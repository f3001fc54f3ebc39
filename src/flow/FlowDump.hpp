// The run state as the headless runner's dump shows it, in a fixed key order so that scripts and
// tools can compare lines.
#pragma once

#include <nlohmann/json.hpp>

namespace varnok {

// cup, currentGame, enjoyMode, isMultiplayerMode and gameList; an empty run before start-up.
nlohmann::ordered_json runStateJson();

}  // namespace varnok
