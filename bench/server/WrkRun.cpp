// Running wrk and reading its report: "Requests/sec:", the latency distribution of --latency,
// and the error lines it prints only when there were errors.
#include "WrkRun.hpp"

#include <cstdio>
#include <iostream>
#include <regex>

namespace varnok::serverbench {
namespace {

// Runs wrk through the shell, gathers all it prints and picks the figures out of that text with
// regular expressions. A result needs a zero exit status, the request rate and both percentiles;
// missing error lines just count as zero. Latencies come in whatever unit wrk chose for each line
// and leave here in microseconds.
double micros(double value, const std::string& unit) {
  if (unit == "us") return value;
  if (unit == "ms") return value * 1e3;
  if (unit == "s") return value * 1e6;
  return value * 1e-3;  // ns
}

// The percentage must come first on its line, after the indent: with which "50", a line "  50%
// 1.25ms" gives 1250.
std::optional<double> percentile(const std::string& output, const char* which) {
  std::smatch m;
  std::regex line(std::string("\\n\\s+") + which + "%\\s+([0-9.]+)(us|ms|s|ns)");
  if (!std::regex_search(output, m, line)) return std::nullopt;
  return micros(std::stod(m[1]), m[2]);
}

long errorCount(const std::string& output) {
  long errors = 0;
  std::smatch m;
  if (std::regex_search(output, m, std::regex("Non-2xx or 3xx responses: ([0-9]+)")))
    errors += std::stol(m[1]);
  std::regex socket(
      "Socket errors: connect ([0-9]+), read ([0-9]+), write ([0-9]+), timeout ([0-9]+)");
  if (std::regex_search(output, m, socket))
    for (int i = 1; i <= 4; ++i) errors += std::stol(m[static_cast<std::size_t>(i)]);
  return errors;
}

}  // namespace

std::optional<WrkFigures> runWrk(const std::string& url, const WrkOptions& o) {
  std::string command = "timeout -s KILL " + std::to_string(o.seconds + 10) + " wrk -t" +
                        std::to_string(o.threads) + " -c" + std::to_string(o.connections) + " -d" +
                        std::to_string(o.seconds) + "s --latency -s '" + o.script.string() + "' '" +
                        url + "' -- '" + o.bodies.string() + "' " + std::to_string(o.thinkMillis) +
                        " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  int status = pclose(pipe);
  std::smatch m;
  auto p50 = percentile(output, "50");
  auto p99 = percentile(output, "99");
  if (status != 0 || !std::regex_search(output, m, std::regex("Requests/sec:\\s+([0-9.]+)")) ||
      !p50 || !p99) {
    std::cerr << "wrk did not report (status " << status << "):\n" << output;
    return std::nullopt;
  }
  return WrkFigures{std::stod(m[1]), *p50, *p99, errorCount(output)};
}

}  // namespace varnok::serverbench
