// UTF-8 for the server's checks on player text: decoding to code points (refusing damaged text,
// which could not be sent back in JSON) and encoding back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnok::server {

// The code points of well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
std::optional<std::u32string> decodeUtf8(std::string_view text);

std::string encodeUtf8(std::u32string_view codePoints);

inline bool validUtf8(std::string_view text) { return decodeUtf8(text).has_value(); }

}  // namespace varnok::server
