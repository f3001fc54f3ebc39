// The popup as the headless dump shows it: whether one is open, its texts, and whether it can
// be closed. Nothing here changes it.
#pragma once

#include <nlohmann/json.hpp>

namespace varnok {

nlohmann::ordered_json popupJson();

}  // namespace varnok
