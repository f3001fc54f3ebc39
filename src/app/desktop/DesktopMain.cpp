// The real-time loop: events, one world frame for the real time that passed (the world runs
// its fixed physics steps from that, whatever the drawing rate), drawing. Without vsync it
// waits out the rest of a 60th of a second, so a virtual display does not spin a core.
#include "app/desktop/DesktopMain.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "app/GameRuntime.hpp"
#include "app/ScriptRunner.hpp"
#include "app/desktop/DesktopFrontEnd.hpp"

namespace varnok {

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFramePeriod = 1.0 / 60;
constexpr double kLongestFrame = 0.1;  // a stall (window dragged, debugger) is not replayed

void realTimeLoop(World& world, DesktopFrontEnd& frontEnd) {
  Clock::time_point last = Clock::now();
  while (frontEnd.pumpEvents(world)) {
    Clock::time_point start = Clock::now();
    double elapsed = std::chrono::duration<double>(start - last).count();
    last = start;
    world.runFrame(std::min(elapsed, kLongestFrame));
    if (frontEnd.finished()) break;
    double spent = std::chrono::duration<double>(Clock::now() - start).count();
    if (!frontEnd.hasVsync() && spent < kFramePeriod)
      std::this_thread::sleep_for(std::chrono::duration<double>(kFramePeriod - spent));
  }
}

}  // namespace

int runDesktop(const LaunchOptions& options, std::istream* script) {
  GameRuntime runtime(options);
  WindowSettings window;
  window.fullscreen = options.fullscreen;
  window.vsync = script == nullptr;
  window.iconFile = (runtime.assetsDir() / "art" / "ui" / "app-icon.svg").string();
  window.graphicsQuality = runtime.config().get("graphics_quality", "auto");
  std::optional<Screenshot> shot;
  if (options.screenshot) shot = Screenshot{*options.screenshot, options.screenshotAfter};
  int status = 0;
  {
    DesktopFrontEnd frontEnd(runtime.assetsDir(), window, shot, script != nullptr);
    World& world = runtime.world();
    world.addSystem(&frontEnd);
    runtime.start();
    if (script) {
      ScriptRunner runner(world, runtime.prefs(), std::cout, options.fps);
      runner.stopWhen([&] { return frontEnd.finished(); });
      runner.takeScreenshotsWith([&](const std::string& file, std::string& why) {
        return frontEnd.screenshotNow(world, file, why);
      });
      status = runner.run(*script, std::cerr);
    } else {
      realTimeLoop(world, frontEnd);
    }
    world.removeSystem(&frontEnd);
    if (frontEnd.status() != 0) status = frontEnd.status();
    if (frontEnd.screenshotPending() && status == 0) {
      std::cerr << "error: the run ended before the screenshot was due at "
                << options.screenshotAfter << " s\n";
      status = 1;
    }
  }
  SDL_Quit();
  return status;
}

}  // namespace varnok
