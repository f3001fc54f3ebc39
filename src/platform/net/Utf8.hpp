// UTF-8 as the game and its server both read it: one strict decoder behind counting and cutting
// the text a player types (by characters, never leaving half of one), checking text that must go
// into JSON, and the server's work on code points (name rules, case folding).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace varnok {

// Code points in the text; each byte that is not part of a well-formed sequence counts as one, so
// damaged text still gets a sensible, bounded length.
std::size_t utf8Length(std::string_view text);

// The longest prefix holding at most maxCodePoints characters (counted as utf8Length counts them).
std::string utf8Truncate(std::string_view text, std::size_t maxCodePoints);

// True when the text is well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing above U+10FFFF.
bool utf8Valid(std::string_view text);

// The text with each byte that utf8Valid would reject replaced by U+FFFD, for places (JSON files)
// that cannot store damaged text.
std::string utf8Repair(std::string_view text);

// The code points of well-formed UTF-8; nothing for text that utf8Valid rejects.
std::optional<std::u32string> utf8Decode(std::string_view text);

// The UTF-8 of code points (each at most U+10FFFF and no surrogate, as utf8Decode gives them).
std::string utf8Encode(std::u32string_view codePoints);

}  // namespace varnok
