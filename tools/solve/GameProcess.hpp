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
  explicit GameProcess(std::string executable) : executable_(std::move(executable)) {}

  // The script goes to the game's standard input; the data directory is made and removed here.
  RunResult run(const std::string& script) const;

 private:
  std::string executable_;
};

}  // namespace varnok::solve
