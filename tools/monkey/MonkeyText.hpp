// What the monkey types: short bursts of text a careless or hostile player might enter, from
// plain letters to the game's own alphabets, emoji, quotes and very long runs.
#pragma once

#include <random>
#include <string>

namespace varnok::monkey {

// One burst of valid UTF-8 text, from one character to a few hundred.
std::string randomTypedText(std::mt19937_64& rng);

}  // namespace varnok::monkey
