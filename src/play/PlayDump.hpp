// The scoreboard counters and the play flags as the headless runner's dump shows them, in a
// fixed key order so that scripts and tools can compare lines.
#pragma once

#include <nlohmann/json.hpp>

namespace varnok {

// score, shootedCount, maxShootCount, target, rank, gameSceneNumber, allThrow.
nlohmann::ordered_json boardJson();
// isGameOver, isTimeOver, paused.
nlohmann::ordered_json flagsJson();

}  // namespace varnok
