// Comparing the game's version text ("1.4.2") with the oldest version the server accepts, for
// the endpoints that can ask the player to update the game.
#pragma once

#include <string_view>

namespace varnok::server {

// Compares the dotted numbers part by part (missing parts count as 0, "1.10" is above "1.9").
// A version that does not start with a number is below every minimum.
bool versionBelow(std::string_view version, std::string_view minimum);

}  // namespace varnok::server
