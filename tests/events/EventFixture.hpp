// The event screens against a server on loopback: event lists as the server sends them, the
// event run state and the duel run state reset, and the hub opened on a given list.
#pragma once

#include <string>
#include <vector>

#include "duels/multiEndEngine.hpp"
#include "events/WSEvent.hpp"
#include "events/eventGameEngine.hpp"
#include "social/SocialFixture.hpp"

namespace varnok::onlinetest {

inline void resetEventStatics() {
  WSEvent::resetStatics();
  eventGameEngine::resetStatics();
  multiEndEngine::resetStatics();
}

// One event of a "wsEvent" reply; `changes` overrides members (and "score" members) by name.
inline json event(int kind, json changes = json::object()) {
  json e{{"id", kind},
         {"name", "event1"},
         {"scenes", "2-3"},
         {"gameType", kind},
         {"eventRun", true},
         {"eventActive", true},
         {"repeatTime", 600},
         {"eventLeftScore", 0},
         {"eventFlagWin", 0},
         {"eventFlagScore1", 0},
         {"eventFlagScore2", 0},
         {"score", {{"id", 0}, {"flag", 0}, {"score1", 0}, {"score2", 0}, {"lastRank", 0}}},
         {"timeLeft", 4000}};
  for (auto& [key, value] : changes.items()) {
    if (key == "score") {
      for (auto& [k, v] : value.items()) e["score"][k] = v;
    } else {
      e[key] = value;
    }
  }
  return e;
}
inline std::string eventsReply(const std::vector<json>& events) {
  return json{{"data", events}, {"error", nullptr}}.dump();
}

class EventTest : public SocialTest {
 protected:
  EventTest() { resetEventStatics(); }
  ~EventTest() override { resetEventStatics(); }

  void openHub(const std::vector<json>& events) {
    server.replyJson("wsEvent", eventsReply(events));
    open(97);
    settle();
  }
};

}  // namespace varnok::onlinetest
