// Runner script lines as a test author (or a typo) might write them, run against the headless game
// from the start-up scene. A bad line is refused with a ScriptError and nothing else may escape;
// every line the runner prints is one JSON object. Waits and drags longer than half a second are
// cut to half a second, so every run stays short.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzCheck.hpp"
#include "FuzzGame.hpp"
#include "app/ScriptRunner.hpp"
#include "platform/engine/World.hpp"

namespace {

using namespace varnok;

constexpr std::size_t kMaxLines = 32;
constexpr double kLongestWait = 0.5;

struct Harness {
  std::unique_ptr<GameRuntime> game = fuzz::headlessGame(fuzz::scratchFolder("script"));
  std::ostringstream out;
  ScriptRunner runner{game->world(), game->prefs(), out, 60};
  Harness() { game->start(); }
};

// A time argument over the longest wait becomes the longest wait; anything else stays as written.
std::string capped(const std::string& argument) {
  char* end = nullptr;
  double seconds = std::strtod(argument.c_str(), &end);
  bool number = !argument.empty() && end == argument.c_str() + argument.size();
  return number && !(seconds <= kLongestWait) ? std::to_string(kLongestWait) : argument;
}

std::string shortened(const std::string& line) {
  std::vector<std::string> words;
  try {
    words = splitScriptArguments(line);
  } catch (const ScriptError&) {
    return line;
  }
  if (words.empty()) return line;
  if (words[0] == "wait" && words.size() == 2) return "wait " + capped(words[1]);
  if (words[0] == "drag" && words.size() == 6) {
    words[5] = capped(words[5]);
    std::string out = words[0];
    for (std::size_t i = 1; i < words.size(); ++i)
      out += words[i].empty() || words[i].find_first_of(" \t") != std::string::npos
                 ? " \"" + words[i] + "\""
                 : " " + words[i];
    return out;
  }
  return line;
}

void checkPrinted(const std::string& printed) {
  std::istringstream lines(printed);
  std::string line;
  while (std::getline(lines, line)) {
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    FUZZ_CHECK(j.is_object(), "the runner printed a line that is not a JSON object");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Never destroyed: the game's function-local statics (the audio backend among them) are made
  // during the runs, after the harness, so they would be gone before it at exit.
  static Harness& harness = *new Harness;
  harness.out.str("");
  if (!harness.game->world().loadSceneNow(0)) return 0;

  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  for (std::size_t n = 0; n < kMaxLines && std::getline(script, line); ++n) {
    try {
      if (!harness.runner.execute(shortened(line))) break;
    } catch (const ScriptError&) {
      // refused, as the runner would with "error: ..."; the next line carries on
    }
  }
  checkPrinted(harness.out.str());
  return 0;
}
