// The floor under the windowed game's start-up figures: the game's own window and GL ES context,
// opened, cleared and shown once, with nothing of the game in it. Its time to the first shown frame
// and its peak memory are what any game costs on this display and driver, so the game's figures
// are read against it. Needs a display: `xvfb-run -a build/bench/desktop/varnok_window_floor`.
#include <GLES3/gl3.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <ctime>
#include <vector>

#include "platform/cli/CommandLine.hpp"
#include "app/desktop/DesktopWindow.hpp"

using namespace varnok;

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point kStarted = Clock::now();  // as in the frame benchmark: from static start-up

double sinceStart() { return std::chrono::duration<double>(Clock::now() - kStarted).count(); }

double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The cheapest frame this window can show: cleared and swapped, as the frame benchmark times its
// frames (to glFinish). The game's frame CPU times are read beside it.
double emptyFrameMedianMs(DesktopWindow& window) {
  std::vector<double> times;
  for (int f = 0; f < 300; ++f) {
    double c0 = processCpuMs();
    glClearColor(0.2f, 0.4f, 0.8f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window.swap();
    glFinish();
    times.push_back(processCpuMs() - c0);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  cli::CommandLine line(
      "varnok_window_floor",
      "The game's window with nothing of the game in it: when it is ready and first shown, its "
      "peak memory and the CPU time of an empty frame, the floor of the frame benchmark's "
      "figures.");
  if (std::optional<int> status = line.parse(argc, argv)) return *status;
  try {
    WindowSettings settings;
    settings.vsync = false;
    DesktopWindow window(settings);
    double ready = sinceStart();
    glClearColor(0.2f, 0.4f, 0.8f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window.swap();
    double shown = sinceStart();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("window floor: window and context ready at %.0f ms, first frame shown at %.0f ms\n",
                ready * 1000, shown * 1000);
    std::printf("peak memory (resident): %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024);
    std::printf("empty frame (clear and swap), 300 frames: CPU per frame median %.2f ms\n",
                emptyFrameMedianMs(window));
  } catch (const WindowError& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
  return 0;
}
