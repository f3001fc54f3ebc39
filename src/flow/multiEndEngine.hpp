// The duel result screen's class, for now only the duel run state it owns: what a duel or event
// series carries from game to game until its result screen sends the totals to the server.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

// The screen behaviour itself (reporting the totals, showing the verdict) comes with the online
// game; the run builders and the game scenes only need the static run state below.
class multiEndEngine : public Component {
 public:
  // One value per process, zero at start; only startMultiGame resets them.
  static inline int id = 0;  // the duel's id on the server; 0 marks an event run
  static inline int multiCup = 0;
  static inline int score = 0;
  static inline int shootedCount = 0;
  static inline int multiTime = 0;
  static inline std::string username;
  static inline int userChar = 0;

  static void describe(TypeBuilder<multiEndEngine>& t) {
    t.staticField("id", &id)
        .staticField("multiCup", &multiCup)
        .staticField("score", &score)
        .staticField("shootedCount", &shootedCount)
        .staticField("multiTime", &multiTime)
        .staticField("username", &username)
        .staticField("userChar", &userChar);
  }
};

}  // namespace varnok
