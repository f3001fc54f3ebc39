// Runs the game binary headless on a script and hands back the JSON lines it printed, each run
// in a fresh process with an empty data directory, exactly as a replay test runs it.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace varnok::solve {

struct RunResult {
  int exitStatus = -1;
  std::vector<nlohmann::json> dumps;  // one per `dump` line, in order
  std::string errors;                 // what the game wrote to stderr
};

class GameProcess {
 public:
  // `extraArguments` go to the game after the runner's own, e.g. `--assets DIR`.
  GameProcess(std::string executable, std::vector<std::string> extraArguments)
      : executable_(std::move(executable)), extraArguments_(std::move(extraArguments)) {}

  // The script goes to the game's standard input; the data directory is made and removed here,
  // holding the preference store the script asks for in a "# prefs {...}" comment.
  // A game that cannot be started (the binary being rebuilt, no pipes left) is tried once more
  // a second later, then reported in `errors` with exit status -1; it never throws.
  RunResult run(const std::string& script) const;

 private:
  RunResult runOnce(const std::string& script) const;
  std::string executable_;
  std::vector<std::string> extraArguments_;
};

}  // namespace varnok::solve
