// The floor under the windowed game's start-up figures: the game's own window and GL ES context,
// opened, cleared and shown once, with nothing of the game in it. Its time to the first shown frame
// and its peak memory are what any game costs on this display and driver, so the game's figures
// are read against it. Needs a display: `xvfb-run -a build/bench/desktop/varnok_window_floor`.
#include <GLES3/gl3.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "app/desktop/DesktopWindow.hpp"

using namespace varnok;

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point kStarted = Clock::now();  // as in the frame benchmark: from static start-up

double sinceStart() { return std::chrono::duration<double>(Clock::now() - kStarted).count(); }

}  // namespace

int main() {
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
    std::printf("window floor: window and context ready at %.0f ms, first frame shown at %.0f ms\n", ready * 1000,
                shown * 1000);
    std::printf("peak memory (resident): %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024);
  } catch (const WindowError& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
  return 0;
}
