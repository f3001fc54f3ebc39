// What a duel or an event series carries from game to game. The duel result screen
// (duels/multiEndEngine) owns these as its static fields; the game flow and the games, a floor
// below it, reach them through this base.
#pragma once

#include <string>

namespace varnok {

struct DuelRunState {
  // One value per process, zero at start; only startMultiGame resets them.
  static inline int id = 0;  // the duel's id on the server; 0 marks an event run
  static inline int multiCup = 0;
  static inline int score = 0;
  static inline int shootedCount = 0;
  static inline int multiTime = 0;  // game-clock ticks summed over the run, shown as seconds
  static inline std::string username;
  static inline int userChar = 0;
};

}  // namespace varnok
