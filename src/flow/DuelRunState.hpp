// What a duel or an event series carries from game to game. The duel result screen
// (duels/multiEndEngine) owns these as its static fields; the game flow and the games, a floor
// below it, reach them through this base.
#pragma once

#include <string>

#include "platform/engine/StaticState.hpp"

namespace varnok {

struct DuelRunState {
  // One value per process, zero at start; only startMultiGame resets them.
#define DUELRUNSTATE_STATICS(X)                                                     \
  X(int, id, 0) /* the duel's id on the server; 0 marks an event run */             \
  X(int, multiCup, 0)                                                               \
  X(int, score, 0)                                                                  \
  X(int, shootedCount, 0)                                                           \
  X(int, multiTime, 0) /* game-clock ticks summed over the run, shown as seconds */ \
  X(std::string, username, )                                                        \
  X(int, userChar, 0)
  VARNOK_STATIC_STATE(DUELRUNSTATE_STATICS)
};

}  // namespace varnok
