// The signature ("key" field) of every game server request: the MD5 of the device id, the shared
// request salt, the request's own value and the endpoint name, written one after the other.
#pragma once

#include <string>
#include <string_view>

namespace varnok {

// md5Hex(uuid + salt + perRequestValue + endpoint). The per-request value is the endpoint's own
// text (empty for plain reads, a decimal id, a typed name, or two decimals run together).
std::string requestKey(std::string_view uuid, std::string_view salt,
                       std::string_view perRequestValue, std::string_view endpoint);

}  // namespace varnok
