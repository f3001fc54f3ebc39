// Bodies listed depth first like the dump's objects, so the order stays the same from run to
// run and from load to load. Numbers are rounded to micro-units to keep the lines readable.
#include "platform/physics/BodiesDump.hpp"

#include <cmath>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace varnok {

namespace {
nlohmann::ordered_json vectorJson(Vec3 v) {
  auto round = [](float x) { return std::round(static_cast<double>(x) * 1e6) / 1e6; };
  return {round(v.x), round(v.y), round(v.z)};
}
}  // namespace

nlohmann::ordered_json bodiesJson(World& world) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  world.visitActive([&](GameObject& o) {
    auto* body = o.getComponent<Rigidbody>();
    if (body && body->isActiveAndEnabled()) {
      list.push_back({{"name", o.name()},
                      {"pos", vectorJson(o.transform().position())},
                      {"vel", vectorJson(body->velocity())},
                      {"kinematic", body->isKinematic}});
    }
    return true;
  });
  return list;
}

}  // namespace varnok
