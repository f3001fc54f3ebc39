// The online profile as the headless dump shows it, by the profile's field names.
// Nothing here changes it.
#pragma once

#include <nlohmann/json.hpp>

namespace varnok {

nlohmann::ordered_json profileJson();

}  // namespace varnok
