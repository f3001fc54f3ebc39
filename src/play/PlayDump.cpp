// Reads the scoreboard counters and the play flags for the dump; nothing here changes them.
// Both are process-wide, so they show the last game's values outside a game scene.
#include "play/PlayDump.hpp"

#include "play/gameEndEngine.hpp"
#include "play/scoreBoardEngine.hpp"

namespace varnok {

nlohmann::ordered_json boardJson() {
  using B = scoreBoardEngine;
  return {{"score", B::score},
          {"shootedCount", B::shootedCount},
          {"maxShootCount", B::maxShootCount},
          {"target", B::target},
          {"rank", B::rank},
          {"gameSceneNumber", B::gameSceneNumber},
          {"allThrow", B::allThrow}};
}

nlohmann::ordered_json flagsJson() {
  return {{"isGameOver", gameEndEngine::isGameOver},
          {"isTimeOver", gameEndEngine::isTimeOver},
          {"paused", gameEndEngine::paused}};
}

}  // namespace varnok
