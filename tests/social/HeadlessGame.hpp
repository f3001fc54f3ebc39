// Runs the real headless game against a server for the end-to-end tests: one start of the game
// on a data directory with a script, its dumps read back, and lookups into a dump's objects.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/menu/HeadlessGame.hpp"
#include "platform/base/TestSupport.hpp"

namespace varnok::headless {

using nlohmann::json;

struct GameRun {
  int status = -1;
  std::vector<json> dumps;
  std::string errors;
};

// One start of the game on `data`, signed with `salt`, against the server at `uri`.
inline GameRun play(const platformtest::TempDir& data, const std::string& uri,
                    const std::string& salt, const std::string& script) {
  menutest::GameRun run = menutest::runGameWith(data, script, "VARNOK_REQUEST_SALT='" + salt + "'",
                                                "--service-uri '" + uri + "'");
  return {run.status, std::move(run.lines), std::move(run.errors)};
}

inline json objectNamed(const json& dump, const std::string& name) {
  for (const json& o : dump["objects"])
    if (o["name"] == name) return o;
  return nullptr;
}
inline bool shown(const json& dump, const std::string& name) {
  json o = objectNamed(dump, name);
  return o.is_object() && o["active"].get<bool>();
}
inline std::string textOf(const json& dump, const std::string& name) {
  json o = objectNamed(dump, name);
  return o.is_object() && o.contains("text") ? o["text"].get<std::string>() : "<no label>";
}
inline std::string spriteOf(const json& dump, const std::string& name) {
  json o = objectNamed(dump, name);
  return o.is_object() && o.contains("sprite") ? o["sprite"].get<std::string>() : "<no image>";
}
// The texts of every shown label of that name, in hierarchy order (the rows of a list).
inline std::vector<std::string> shownTexts(const json& dump, const std::string& name) {
  std::vector<std::string> out;
  for (const json& o : dump["objects"])
    if (o["name"] == name && o["active"].get<bool>() && o.contains("text"))
      out.push_back(o["text"]);
  return out;
}

}  // namespace varnok::headless
