// Starts of the real game through its headless runner, each on a data directory the test owns:
// the JSON lines it printed, its exit status and stderr, and lookups into a dump's objects.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/analytics/FileAnalyticsSink.hpp"
#include "platform/base/TestSupport.hpp"

namespace varnok::menutest {

using nlohmann::json;

// On the first start of a run the home menu opens at 1 s of real time and its intro covers it
// (taking presses) for 2 s more; these waits land safely after each.
constexpr const char* kUntilHome = "wait 1.1\n";
constexpr const char* kUntilIntroGone = "wait 3.2\n";

struct GameRun {
  int status = -1;
  std::vector<json> lines;
  std::string errors;
};

// `settings` are VAR=value words for the game's environment and `arguments` more flags, both
// already quoted for the shell.
inline GameRun runGameWith(const platformtest::TempDir& data, const std::string& script,
                           const std::string& settings, const std::string& arguments) {
  platformtest::TempDir scratch;
  platformtest::writeFile(scratch / "script.txt", script);
  // English texts whatever the machine's locale: the tests read labels.
  std::string command = "LC_ALL=en_US.UTF-8 " + settings + " '" + VARNOK_EXECUTABLE +
                        "' --headless " + arguments + " --script '" +
                        (scratch / "script.txt").string() + "' --data-dir '" +
                        data.path().string() + "' 2>'" + (scratch / "stderr.txt").string() + "'";
  GameRun run;
  FILE* out = ::popen(command.c_str(), "r");
  if (!out) return run;
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
  int raw = ::pclose(out);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  for (const std::string& line : platformtest::splitLines(text))
    run.lines.push_back(json::parse(line));
  run.errors = platformtest::readFile(scratch / "stderr.txt");
  return run;
}

inline GameRun runGame(const platformtest::TempDir& data, const std::string& script) {
  return runGameWith(data, script, "", "");
}

// The interface object of that name in a dump (the first one, depth first), or null.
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
  return o.is_object() && o.contains("text") ? o["text"].get<std::string>()
                                             : std::string("<no label>");
}
inline std::string spriteOf(const json& dump, const std::string& name) {
  json o = objectNamed(dump, name);
  return o.is_object() && o.contains("sprite") ? o["sprite"].get<std::string>() : std::string();
}

// The analytics event names the runs on `data` sent, in order.
inline std::vector<std::string> analyticsNames(const platformtest::TempDir& data) {
  std::vector<std::string> names;
  for (const std::string& line :
       platformtest::splitLines(platformtest::readFile(data / FileAnalyticsSink::kFileName)))
    names.push_back(json::parse(line)["name"].get<std::string>());
  return names;
}

}  // namespace varnok::menutest
