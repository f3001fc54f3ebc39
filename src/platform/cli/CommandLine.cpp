#include "platform/cli/CommandLine.hpp"

#include <iostream>

namespace varnok::cli {

std::string versionLine(const std::string& program) {
  return program + " " + VARNOK_VERSION + " (commit " + VARNOK_GIT_COMMIT + ")";
}

CommandLine::CommandLine(std::string program, std::string description)
    : program_(std::move(program)), app_(std::move(description), program_) {
  app_.set_version_flag("--version", versionLine(program_), "Print the version and the commit, then exit");
  app_.set_help_flag("-h,--help", "Print this help, then exit");
}

std::optional<int> CommandLine::parse(int argc, char** argv) {
  try {
    app_.parse(argc, argv);
    return std::nullopt;
  } catch (const CLI::CallForHelp&) {
    std::cout << app_.help();
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    std::cout << app_.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::cout << versionLine(program_) << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    return refuse(*this, e.what());
  }
}

int refuse(const CommandLine& line, const std::string& why) {
  std::cerr << line.program() << ": " << why << "\nRun with --help for the usage.\n";
  return 2;
}

}  // namespace varnok::cli
