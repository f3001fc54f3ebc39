// Flag parsing for the game executable.
// Every flag that takes a value takes the next argument; "--flag=value" works too.
#include "app/LaunchOptions.hpp"

#include <cmath>
#include <stdexcept>

namespace varnok {

// Turns the argument list into a LaunchOptions in one pass from left to right, then checks the
// flags that depend on each other. A repeated flag overwrites its earlier value, and flags not
// given keep the defaults of the struct. Every refusal is a std::invalid_argument whose text is
// meant for the user. Parsing only notes a request for help and leaves printing the usage text to
// the caller.
const char* launchUsage() {
  return "usage: varnok [--window] [--fullscreen] [--screenshot FILE.png [--after S]]\n"
         "              [--data-dir DIR] [--service-uri URI] [--assets DIR] [--script FILE|- [--fps 60]]\n"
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
  if (o.headless && (o.window || o.fullscreen || o.screenshot))
    throw std::invalid_argument("--headless has no window: --window, --fullscreen and --screenshot need one");
  if (o.screenshot && o.screenshot->empty()) throw std::invalid_argument("--screenshot needs a file name");
  if (!after) return;
  if (!o.screenshot) throw std::invalid_argument("--after says when to take a --screenshot; give one");
  size_t used = 0;
  // The start value of -1 refuses an empty "--after=": stod throws, used stays 0 and equals the
  // empty text's size, so only the range test is left to catch it.
  double seconds = -1;
  try {
    seconds = std::stod(*after, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // The whole text has to be the number: "3s" uses 1 of 2 characters and is refused. stod also
  // reads "nan" and "inf", hence the finite test.
  if (used != after->size() || !std::isfinite(seconds) || seconds < 0 || seconds > 86400)
    throw std::invalid_argument("--after takes a number of seconds from 0 to 86400");
  o.screenshotAfter = seconds;
}

}  // namespace

LaunchOptions parseLaunchOptions(const std::vector<std::string>& args) {
  LaunchOptions o;
  std::optional<std::string> after;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::optional<std::string> inlineValue;
    // Only the first '=' splits, so "--data-dir=a=b" gives the value "a=b".
    if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
    }
    // Moves i on to the argument it takes, so a branch calls it once at most. The next argument is
    // taken even if it looks like a flag: "--fps --headless" fails as a bad number.
    auto value = [&]() -> std::string {
      if (inlineValue) return *inlineValue;
      if (i + 1 >= args.size()) throw std::invalid_argument(flag + " needs a value");
      return args[++i];
    };
    // Unknown flags count as taking a value, so "--foo=1" ends in the unknown-argument message
    // rather than in "takes no value".
    bool takesValue = flag != "--headless" && flag != "--help" && flag != "-h" && flag != "--window" &&
                      flag != "--fullscreen";
    if (inlineValue && !takesValue) throw std::invalid_argument(flag + " takes no value");
    if (flag == "--headless") o.headless = true;
    else if (flag == "--window") o.window = true;
    else if (flag == "--fullscreen") o.fullscreen = true;
    else if (flag == "--screenshot") o.screenshot = value();
    else if (flag == "--after") after = value();
    else if (flag == "--help" || flag == "-h") o.help = true;
    else if (flag == "--data-dir") o.dataDir = value();
    else if (flag == "--service-uri") o.serviceUri = value();
    else if (flag == "--script") o.script = value();
    else if (flag == "--assets") o.assetsDir = value();
    else if (flag == "--fps") {
      std::string v = value();
      size_t used = 0;
      double fps = 0;
      try {
        fps = std::stod(v, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used != v.size() || !std::isfinite(fps) || fps < 1 || fps > 1000)
        throw std::invalid_argument("--fps takes a number of frames per second from 1 to 1000");
      o.fps = fps;
    } else {
      throw std::invalid_argument("unknown argument: " + args[i]);
    }
  }
  // Waits until all flags are read, so --after may stand before its --screenshot.
  checkWindowFlags(o, after);
  return o;
}

}  // namespace varnok
