// The game executable: parses the command line, starts the platform and runs the game,
// headless from a script until the windowed front end exists.
#include <fstream>
#include <iostream>

#include "app/GameRuntime.hpp"
#include "app/ScriptRunner.hpp"

using namespace varnok;

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  LaunchOptions options;
  try {
    options = parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    std::cerr << "error: " << e.what() << '\n' << launchUsage();
    return 2;
  }
  if (options.help) {
    std::cout << launchUsage();
    return 0;
  }
  if (!options.headless) {
    std::cerr << "This build has no window yet: run the game headless with\n"
                 "  varnok --headless --script FILE   (or --script - to read standard input)\n";
    return 2;
  }
  std::ifstream file;
  std::istream* script = &std::cin;
  if (options.script && *options.script != "-") {
    file.open(*options.script);
    if (!file) {
      std::cerr << "error: cannot read the script " << *options.script << '\n';
      return 2;
    }
    script = &file;
  }
  try {
    GameRuntime runtime(options);
    runtime.start();
    ScriptRunner runner(runtime.world(), runtime.prefs(), std::cout, options.fps);
    return runner.run(*script, std::cerr);
  } catch (const StartupError& e) {
    std::cerr << "error: " << e.what() << '\n';
    return 1;
  }
}
