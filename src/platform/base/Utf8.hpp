// UTF-8 counting and cutting for text the player types: input fields limit names and messages by
// characters (code points), not bytes, and must never leave half a character behind.
#pragma once

#include <cstddef>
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

}  // namespace varnok
