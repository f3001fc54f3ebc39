// The endpoint table. The signed fields follow the game's request frame: reads sign nothing, the
// others the id, number or typed name that the request is about.
#include "endpoints/EndpointTable.hpp"

#include <chrono>

#include "endpoints/Handlers.hpp"

namespace varnok::server {

// Returns a callable, not a reading: each call gives the current time in whole seconds since the
// Unix epoch, the unit that event phases are computed from.
Clock systemClock() {
  return [] {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
}

// Built once, on the first call, and kept until the program ends, so the reference returned here
// and the pointers from findEndpoint stay valid.
const std::vector<Endpoint>& endpointTable() {
  using enum Access;
  constexpr DataShape object = DataShape::object;
  constexpr DataShape list = DataShape::list;
  // Rows are filled by position: name, signed fields, access, version check, data shape, handler.
  // The version check is on for the profile and for several calls that start something new, but
  // off for wsGameEnd and wsEventGameEnd, so an older game can still report what it played.
  static const std::vector<Endpoint> table = {
      {"wsMain", {}, home, true, object, wsMain},
      {"wsNewGame", {"gameType"}, write, true, object, wsNewGame},
      {"wsGameInvite", {"username"}, write, false, object, wsGameInvite},
      {"wsMyGames", {}, read, false, object, wsMyGames},
      {"wsGameStart", {"id"}, read, false, object, wsGameStart},
      {"wsGameInviteAnswer", {"id"}, write, false, object, wsGameInviteAnswer},
      {"wsGameEnd", {"id"}, write, false, object, wsGameEnd},
      {"wsFriendlist", {}, read, false, list, wsFriendlist},
      {"wsFriendSearch", {"username"}, read, false, list, wsFriendSearch},
      {"wsFriendAdd", {"user2Id"}, write, false, object, wsFriendAdd},
      {"wsFriendRemove", {"id"}, write, false, object, wsFriendRemove},
      {"wsFriendInvate", {"user2Id"}, write, false, object, wsFriendInvate},
      {"wsLeaderboard", {}, read, false, list, wsLeaderboard},
      {"wsNewChar", {"id"}, write, true, object, wsNewChar},
      {"wsSettings", {"nusername"}, write, false, object, wsSettings},
      {"wsEvent", {}, read, false, list, wsEvent},
      {"wsEventGame", {"gameType"}, write, true, object, wsEventGame},
      {"wsEventNewGame", {"gameType", "flag"}, write, true, object, wsEventNewGame},
      {"wsEventGameEnd", {"id", "score"}, write, false, object, wsEventGameEnd},
      {"wsEventLeaderboard", {"eventGameType"}, read, false, list, wsEventLeaderboard},
      {"wsEventSetUserFlag", {"flag"}, write, false, object, wsEventSetUserFlag},
      {"wsNotification", {"userId", "id"}, read, false, object, wsNotification},
  };
  return table;
}

// Matches the whole name, case included, by walking the table. An unknown name gives nullptr,
// which the caller has to handle.
const Endpoint* findEndpoint(std::string_view name) {
  for (const Endpoint& e : endpointTable())
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace varnok::server
