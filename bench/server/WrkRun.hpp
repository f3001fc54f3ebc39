// One wrk run against a URL with the rotating-body script, and what it measured: requests per
// second, median and 99th-percentile latency, and errors.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace varnok::serverbench {

struct WrkOptions {
  int seconds = 8;
  int threads = 2;
  int connections = 8;
  std::filesystem::path script;
  std::filesystem::path bodies;
  int thinkMillis = 0;  // each connection's pause after a reply before its next request
};

struct WrkFigures {
  double requestsPerSecond = 0;
  double p50Micros = 0;
  double p99Micros = 0;
  long errors = 0;  // socket errors and replies other than 2xx
};

// Runs wrk (killed if it overruns its duration by 10 s). Nullopt when wrk cannot run or its
// output cannot be read; the output is then on stderr.
std::optional<WrkFigures> runWrk(const std::string& url, const WrkOptions& options);

}  // namespace varnok::serverbench
