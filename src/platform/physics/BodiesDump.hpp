// The physics bodies as the headless runner's dump shows them: every active rigidbody as
// {"name", "pos", "vel", "kinematic"}, in hierarchy order.
#pragma once

#include <nlohmann/json.hpp>

namespace varnok {

class World;

nlohmann::ordered_json bodiesJson(World& world);

}  // namespace varnok
