// Every Varnok executable's command line, on CLI11 with one convention: --help prints the usage
// on stdout and exits 0, --version prints "NAME VERSION (commit HASH)" and exits 0, an unknown
// flag or a bad value is named on stderr and exits 2. Options are declared on app() as CLI11 has
// them, with their checks (ranges, existing paths), so no value is read with atoi.
#pragma once

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

namespace varnok::cli {

// "varnok-solve 0.1.0 (commit 1af6eec)": the project's version and the commit it was built from.
std::string versionLine(const std::string& program);

class CommandLine {
 public:
  CommandLine(std::string program, std::string description);

  CLI::App& app() { return app_; }
  const std::string& program() const { return program_; }

  // std::nullopt when the program should go on; else the status to exit with (0 after --help
  // or --version, 2 after a refused command line), the message already printed.
  std::optional<int> parse(int argc, char** argv);

 private:
  std::string program_;
  CLI::App app_;
};

// A refusal found after parsing (a flag that makes no sense with another): says it the way a
// parse error is said and gives the status, 2.
int refuse(const CommandLine& line, const std::string& why);

}  // namespace varnok::cli
