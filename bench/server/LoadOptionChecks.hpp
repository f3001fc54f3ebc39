// Checks for the load programs' options that CLI11 has none for, so that a malformed CPU list or
// database URI is refused when the command line is read, not half-way through a run.
#pragma once

#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

#include "CpuPinning.hpp"
#include "storage/DatabaseUri.hpp"

namespace varnok::serverbench {

// A taskset list such as "4-7,12" of cores this machine has.
inline CLI::Validator cpuListCheck() {
  return CLI::Validator(
      [](std::string& list) -> std::string {
        try {
          parseCpuList(list);
          return {};
        } catch (const std::exception& e) {
          return e.what();
        }
      },
      "CPUS");
}

// Several such lists separated by slashes ("4-5/6-7"), one a server.
inline CLI::Validator cpuListsCheck() {
  return CLI::Validator(
      [](std::string& lists) -> std::string {
        std::istringstream in(lists);
        for (std::string part; std::getline(in, part, '/');) {
          std::string why = cpuListCheck()(part);
          if (!why.empty()) return why;
        }
        return {};
      },
      "CPUS/CPUS...");
}

inline CLI::Validator postgresUriCheck() {
  return CLI::Validator(
      [](std::string& uri) -> std::string {
        return server::isPostgresUri(uri) ? std::string()
                                          : "wants a postgresql:// URI, not \"" + uri + "\"";
      },
      "URI");
}

}  // namespace varnok::serverbench
