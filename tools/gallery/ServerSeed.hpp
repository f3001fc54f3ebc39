// A game server with something to show: five players (the gallery's own device among them, as
// "Mira"), friends, duels won, waiting, played by one side, declined and invited, and scores in
// the events, made through the server's own endpoints as the players' games would make them.
#pragma once

#include <iosfwd>
#include <string>

namespace varnok::gallery {

struct SeedTarget {
  std::string host = "127.0.0.1";
  int port = 0;
  std::string salt;
  std::string myUuid;  // the device id of the game that takes the screenshots
};

// Returns false when the server cannot be reached or a player cannot be made; a refused step
// (an event closed at this hour, say) is reported on `log` and the seeding goes on.
bool seedServer(const SeedTarget& target, std::ostream& log);

}  // namespace varnok::gallery
