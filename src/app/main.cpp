// The game executable: parses the command line, starts the platform and runs the game, in a
// window (the desktop front end) or headless from a script.
#include <fstream>
#include <iostream>

#include "app/GameRuntime.hpp"
#include "app/ScriptRunner.hpp"
#include "app/desktop/DesktopMain.hpp"
#include "app/desktop/DesktopWindow.hpp"
#include "platform/engine/StoreSaver.hpp"
#include "platform/cli/CommandLine.hpp"

using namespace varnok;

namespace {

int runHeadless(const LaunchOptions& options, std::istream& script) {
  // Comes before the runtime exists, so it is already in effect while the game starts.
  StoreSaver::saveBeforeTerminating();
  int status = 0;
  {
    // The inner block destroys the runner and then the runtime before the termination check below;
    // `status` lives outside it to survive. The runner is declared second because it works on the
    // runtime's world and prefs.
    GameRuntime runtime(options);
    runtime.start();
    ScriptRunner runner(runtime.world(), runtime.prefs(), std::cout, options.fps);
    status = runner.run(script, std::cerr);
  }
  StoreSaver::endIfTerminationCame();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Has to precede all input and output. From here on, C stdio and the C++ streams no longer share
  // their order.
  std::ios::sync_with_stdio(false);
  LaunchOptions options;
  try {
    options = parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    std::cerr << "error: " << e.what() << '\n' << launchUsage();
    // Status 2 means a bad command line or an unreadable script, 1 a game that could not start.
    return 2;
  }
  if (options.help) {
    std::cout << launchUsage();
    return 0;
  }
  if (options.version) {
    std::cout << cli::versionLine("varnok") << '\n';
    return 0;
  }
  std::ifstream file;
  // Null when no script was named; "-" keeps standard input, and a file name replaces it below.
  // `file` is declared out here so that it stays open for the whole run.
  std::istream* script = options.script ? &std::cin : nullptr;
  if (options.script && *options.script != "-") {
    file.open(*options.script);
    if (!file) {
      std::cerr << "error: cannot read the script " << *options.script << '\n';
      return 2;
    }
    script = &file;
  }
  try {
    // Headless always needs a script, so without one it reads standard input; the window takes the
    // null pointer instead.
    if (options.headless) return runHeadless(options, script ? *script : std::cin);
    return runDesktop(options, script);
  } catch (const StartupError& e) {
    std::cerr << "error: " << e.what() << '\n';
    return 1;
  } catch (const WindowError& e) {
    std::cerr << "error: " << e.what() << "\n"
              << "The game needs a display for its window. Without one, run it headless:\n"
                 "  varnok --headless --script FILE   (or --script - to read standard input)\n"
                 "  scripts/play --headless --script FILE\n";
    return 1;
  } catch (const std::runtime_error& e) {
    // WindowError is a runtime_error as well, so its handler must stand before this one for its
    // advice to be printed.
    std::cerr << "error: the front end cannot start: " << e.what() << '\n';
    return 1;
  }
}
