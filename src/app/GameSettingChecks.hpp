// What the game accepts for each of its settings; a value outside it is dropped at start with a
// warning, and the game goes on with the default.
#pragma once

#include <string_view>
#include <vector>

#include "platform/base/Config.hpp"

namespace varnok {

std::vector<Config::SettingCheck> gameSettingChecks();

// An http:// or https:// address with a host and no spaces or control characters.
bool isWebAddress(std::string_view text);

}  // namespace varnok
