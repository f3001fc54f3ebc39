// MD5 digests as the game server's request signature writes them: lowercase hexadecimal, 32
// characters. Computed through OpenSSL's EVP interface, never by hand.
#pragma once

#include <string>
#include <string_view>

namespace varnok {

// The MD5 of the bytes of the text (UTF-8 text is hashed as its bytes), as 32 lowercase hex digits.
std::string md5Hex(std::string_view bytes);

}  // namespace varnok
