// Usernames: which names a player may choose, the folded key that makes names unique ignoring
// case, and the generated name of a new player.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "rules/ServerTexts.hpp"

namespace varnok::server {

constexpr std::size_t kMinNameLength = 4;
constexpr std::size_t kMaxNameLength = 15;

// Why a name cannot be chosen, as the player will read it; nullopt when it can.
std::optional<Text> usernameProblem(std::string_view name);

// The name folded for comparison: letters of the game's five languages to lower case (Turkish
// dotted and dotless i both to "i"). Two names with the same key are the same name.
std::string nameKey(std::string_view text);

// "Player" and random digits (6 to 9, so the name fits in 15 characters); the caller retries on
// a name already taken.
std::string generatedUsername(std::mt19937_64& random, int digits = 6);

}  // namespace varnok::server
