// Runs the real headless game against a server for the end-to-end tests: one start of the game
// on a data directory with a script, its dumps read back, and lookups into a dump's objects.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "platform/base/TestSupport.hpp"

namespace varnok::headless {

using nlohmann::json;

struct GameRun {
  int status = -1;
  std::vector<json> dumps;
  std::string errors;
};

// One start of the game on `data`, signed with `salt`, against the server at `uri`.
inline GameRun play(const platformtest::TempDir& data, const std::string& uri, const std::string& salt,
                    const std::string& script) {
  platformtest::TempDir scratch;
  platformtest::writeFile(scratch / "script.txt", script);
  std::string command = "LC_ALL=en_US.UTF-8 VARNOK_REQUEST_SALT=" + salt + " '" + VARNOK_EXECUTABLE +
                        "' --headless --service-uri '" + uri + "' --script '" + (scratch / "script.txt").string() +
                        "' --data-dir '" + data.path().string() + "' 2>'" + (scratch / "stderr.txt").string() + "'";
  GameRun run;
  FILE* out = ::popen(command.c_str(), "r");
  if (!out) return run;
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
  int raw = ::pclose(out);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  for (const std::string& line : platformtest::splitLines(text)) run.dumps.push_back(json::parse(line));
  run.errors = platformtest::readFile(scratch / "stderr.txt");
  return run;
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
    if (o["name"] == name && o["active"].get<bool>() && o.contains("text")) out.push_back(o["text"]);
  return out;
}

}  // namespace varnok::headless
