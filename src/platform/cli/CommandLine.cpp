#include "platform/cli/CommandLine.hpp"

#include <iostream>
#include <string_view>

namespace varnok::cli {

namespace {

// The first "--name" or "--name=value" that is no option of the program; none after "--".
std::optional<std::string> firstUnknownFlag(const CLI::App& app, int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--") return std::nullopt;
    if (arg.size() < 3 || !arg.starts_with("--")) continue;
    std::string name(arg.substr(0, arg.find('=')));
    if (!app.get_option_no_throw(name)) return name;
  }
  return std::nullopt;
}

}  // namespace

std::string versionLine(const std::string& program) {
  return program + " " + VARNOK_VERSION + " (commit " + VARNOK_GIT_COMMIT + ")";
}

CommandLine::CommandLine(std::string program, std::string description)
    : program_(std::move(program)), app_(std::move(description), program_) {
  app_.set_version_flag("--version", versionLine(program_),
                        "Print the version and the commit, then exit");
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
  } catch (const CLI::RequiredError& e) {
    // CLI11 checks what is missing before what is unexpected; a misspelt flag is the mistake to
    // name first, as "SIDE is required" would hide it.
    if (std::optional<std::string> unknown = firstUnknownFlag(app_, argc, argv))
      return refuse(*this, CLI::ExtrasError({*unknown}).what());
    return refuse(*this, e.what());
  } catch (const CLI::ParseError& e) {
    return refuse(*this, e.what());
  }
}

int refuse(const CommandLine& line, const std::string& why) {
  std::cerr << line.program() << ": " << why << "\nRun with --help for the usage.\n";
  return 2;
}

}  // namespace varnok::cli
