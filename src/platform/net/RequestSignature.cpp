// The request signature shared by the game and its server.
// The text is hashed as UTF-8 bytes exactly as given: names are signed as typed, spaces included.
#include "platform/net/RequestSignature.hpp"

#include "platform/net/Md5.hpp"

namespace varnok {

std::string requestKey(std::string_view uuid, std::string_view salt,
                       std::string_view perRequestValue, std::string_view endpoint) {
  std::string text;
  text.reserve(uuid.size() + salt.size() + perRequestValue.size() + endpoint.size());
  text.append(uuid).append(salt).append(perRequestValue).append(endpoint);
  return md5Hex(text);
}

}  // namespace varnok
