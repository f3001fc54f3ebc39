// The command line of the game: how to run (headless, window), where data and assets are.
// Parsing refuses unknown or incomplete flags with a message instead of guessing.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace varnok {

struct LaunchOptions {
  bool headless = false;
  bool window = false;  // asked for by name; a run without --headless is windowed anyway
  bool fullscreen = false;
  bool help = false;
  bool version = false;
  std::optional<std::string> dataDir;
  std::optional<std::string> serviceUri;
  std::optional<std::string> script;  // a file, or "-" for standard input
  std::optional<std::string> assetsDir;
  double fps = 60;
  std::optional<std::string> screenshot;  // a PNG of the window, then exit
  double screenshotAfter = 3;  // seconds after the start (of the script's time, with one)
};

// Throws std::invalid_argument with a message for the user.
LaunchOptions parseLaunchOptions(const std::vector<std::string>& args);
const char* launchUsage();

}  // namespace varnok
