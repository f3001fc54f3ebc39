// Flag parsing for the game executable.
// Every flag that takes a value takes the next argument; "--flag=value" works too.
#include "app/LaunchOptions.hpp"

#include <cmath>
#include <stdexcept>

namespace varnok {

const char* launchUsage() {
  return "usage: varnok --headless [--data-dir DIR] [--service-uri URI] [--script FILE|-]\n"
         "                         [--fps 60] [--assets DIR]\n"
         "Runs the game without a window, frame by frame, reading script lines:\n"
         "  wait S | down X Y | move X Y | up X Y | drag X0 Y0 X1 Y1 [S] | click NAME\n"
         "  type NAME TEXT... | call CLASS.method [ARG...] | load N | dump | prefs | quit\n";
}

LaunchOptions parseLaunchOptions(const std::vector<std::string>& args) {
  LaunchOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::optional<std::string> inlineValue;
    if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
    }
    auto value = [&]() -> std::string {
      if (inlineValue) return *inlineValue;
      if (i + 1 >= args.size()) throw std::invalid_argument(flag + " needs a value");
      return args[++i];
    };
    bool takesValue = flag != "--headless" && flag != "--help" && flag != "-h";
    if (inlineValue && !takesValue) throw std::invalid_argument(flag + " takes no value");
    if (flag == "--headless") o.headless = true;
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
  return o;
}

}  // namespace varnok
