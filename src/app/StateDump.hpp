// The headless runner's picture of the game: one JSON object with the scene, the clock, the
// game's long-lived state, every interface object, the physics bodies, the popup and sounds.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace varnok {

class World;

using DumpJson = nlohmann::ordered_json;

class StateDump {
 public:
  // A game subsystem supplies a section ("run", "board", "flags", "duel", "profile",
  // "bodies", "popup"); until it does, the section shows empty.
  static void setSection(const std::string& name, std::function<DumpJson(World&)> provider);
  static DumpJson capture(World& world);
  static DumpJson interfaceObjects(World& world);
};

}  // namespace varnok
