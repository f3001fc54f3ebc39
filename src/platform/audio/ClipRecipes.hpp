// The game's sound clips, made at start-up by our synthesiser instead of read from files: one
// recipe per clip name of the sound player's table, and the looping background tune ("music").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundBuffer.hpp"

namespace varnok {

// The clip names that have a recipe, the tune last.
const std::vector<std::string>& synthesizedClipNames();

// The clip made by its recipe; an empty buffer for a name without one.
SoundBuffer synthesizeClip(std::string_view name);

}  // namespace varnok
