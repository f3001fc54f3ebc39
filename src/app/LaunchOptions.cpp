// Flag parsing for the game executable, on CLI11 like every Varnok program.
// Every flag that takes a value takes the next argument; "--flag=value" works too.
#include "app/LaunchOptions.hpp"

#include <cmath>
#include <stdexcept>

#include <CLI/CLI.hpp>

#include "app/GameSettingChecks.hpp"

namespace varnok {

// Written by hand, apart from the descriptions given to CLI11 below, so a new flag has to be added
// in both places.
const char* launchUsage() {
  return "usage: varnok [--window] [--fullscreen] [--screenshot FILE.png [--after S]]\n"
         "              [--data-dir DIR] [--service-uri URI] [--assets DIR] [--script FILE|- "
         "[--fps 60]]\n"
         "       varnok --headless [--data-dir DIR] [--service-uri URI] [--script FILE|-]\n"
         "                         [--fps 60] [--assets DIR]\n"
         "Without --headless the game opens a window (540 x 960, resizable; F11 or --fullscreen\n"
         "for full screen); --screenshot writes a PNG of it after S seconds (3) and exits.\n"
         "--headless runs the game without a window, frame by frame, reading script lines:\n"
         "  wait S | down X Y | move X Y | up X Y | drag X0 Y0 X1 Y1 [S] | click NAME\n"
         "  type NAME TEXT... | call CLASS.method [ARG...] | load N | dump | prefs | quit\n"
         "A windowed run with --script plays the script in the window; S then counts its time.\n";
}

namespace {

// The window's flags make sense only together with a window, and --after only with a screenshot.
void checkWindowFlags(LaunchOptions& o, const std::optional<std::string>& after) {
  // These tests need the whole command line, as each concerns a pair of flags that may come in
  // either order; they cannot be done while single options are parsed.
  if (o.headless && (o.window || o.fullscreen || o.screenshot))
    throw std::invalid_argument(
        "--headless has no window: --window, --fullscreen and --screenshot need one");
  if (o.screenshot && o.screenshot->empty())
    throw std::invalid_argument("--screenshot needs a file name");
  // Without --after, screenshotAfter keeps its default of 3 seconds.
  if (!after) return;
  if (!o.screenshot)
    throw std::invalid_argument("--after says when to take a --screenshot; give one");
  size_t used = 0;
  // The start value of -1 refuses an empty text: there std::stod throws and used equals the size,
  // both 0, so only the range test is left to catch it.
  double seconds = -1;
  try {
    seconds = std::stod(*after, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // Comparing used with the size refuses trailing characters: "3s" parses as 3 but uses one
  // character of two.
  if (used != after->size() || !std::isfinite(seconds) || seconds < 0 || seconds > 86400)
    throw std::invalid_argument("--after takes a number of seconds from 0 to 86400");
  o.screenshotAfter = seconds;
}

}  // namespace

namespace {

// Binds each option to its field, so CLI11 fills o during the parse; o and after must live until
// then. after stays a text here, as its value is checked only once it is known that a screenshot
// was asked for.
void describeLaunchOptions(CLI::App& app, LaunchOptions& o, std::optional<std::string>& after) {
  // A switch is present or not: "--headless=no" is refused rather than read as off.
  auto flag = [&](const char* name, bool& target, const char* what) {
    app.add_flag(name, target, what)->disable_flag_override();
  };
  flag("--headless", o.headless, "Run without a window, reading script lines");
  flag("--window", o.window, "Open a window (the default)");
  flag("--fullscreen", o.fullscreen, "Start in full screen");
  app.add_option("--screenshot", o.screenshot,
                 "Write a PNG of the window after --after seconds, then exit");
  app.add_option("--after", after, "Seconds before the screenshot (3)");
  app.add_option("--data-dir", o.dataDir, "The player's data directory");
  app.add_option("--service-uri", o.serviceUri, "The game server's address (http:// or https://)")
      ->check(CLI::Validator(
          [](std::string& v) {
            // CLI11 takes an empty string as accepted and any other text as the error message.
            return isWebAddress(v) ? std::string() : "not an http:// or https:// address";
          },
          "URI"));
  app.add_option("--script", o.script, "Script lines from FILE, or - for standard input");
  app.add_option("--assets", o.assetsDir, "The game's assets instead of the installed ones");
  app.add_option("--fps", o.fps, "Frames per second of a scripted run (60)")
      ->check(CLI::Validator(
          [](std::string& v) {
            // As with --after, the start value is out of range, so an empty text is refused
            // although used and the size are both 0.
            double fps = 0;
            std::size_t used = 0;
            try {
              fps = std::stod(v, &used);
            } catch (const std::exception&) {
              used = 0;
            }
            return used == v.size() && std::isfinite(fps) && fps >= 1 && fps <= 1000
                       ? std::string()
                       : "--fps takes a number of frames per second from 1 to 1000";
          },
          "1..1000"));
}

}  // namespace

// args holds the arguments without the program name, as this form of CLI11's parse expects.
LaunchOptions parseLaunchOptions(const std::vector<std::string>& args) {
  LaunchOptions o;
  std::optional<std::string> after;
  CLI::App app("Varnok", "varnok");
  // Removes CLI11's own help flag, which ends the parse with an exception that the handler below
  // would report as an error. The flag added next only sets a field.
  app.set_help_flag();
  app.add_flag("-h,--help", o.help, "Print the usage, then exit");
  app.add_flag("--version", o.version, "Print the version and the commit, then exit");
  describeLaunchOptions(app, o, after);
  std::vector<std::string> reversed(args.rbegin(),
                                    args.rend());  // CLI11 takes the last argument first
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // CLI11's exception types stop here, so callers need to handle only std::invalid_argument.
    throw std::invalid_argument(e.what());
  }
  // Help and version come before the checks of flag pairs: "--headless --window --help" still gets
  // the usage. An unknown flag or a bad --fps has already failed in the parse.
  if (o.help || o.version) return o;
  checkWindowFlags(o, after);
  return o;
}

}  // namespace varnok
