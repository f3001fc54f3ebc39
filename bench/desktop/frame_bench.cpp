// Figures of the windowed game on this machine: CPU time per frame of a game scene while balls
// fly (median and 99th percentile), cold start to the first drawn frame of the main menu, and
// peak memory. Needs a display: `xvfb-run -a build/bench/desktop/varnok_frame_bench`.
#include <GLES3/gl3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/GameRuntime.hpp"
#include "app/ScriptRunner.hpp"
#include "app/desktop/DesktopFrontEnd.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/cli/CommandLine.hpp"

using namespace varnok;

namespace {

using Clock = std::chrono::steady_clock;
// Plays the game twice in one process, on one data directory made fresh at the start: first in
// real time for the start-up figures, then by script with fixed 1/60 s frames for the cost per
// frame. Run opens and closes the runtime and its window for each pass, and FrameTimes gathers the
// samples that percentile sums up. Start-up times count from this clock reading, taken during
// static initialisation, so the cold start has to be the first pass. Peak memory is read last and
// covers both passes.
const Clock::time_point kStarted = Clock::now();
bool printEachFrame = false;

// Counts the CPU time of all the process's threads, so work on a driver's or sound thread is
// included and a frame's CPU time can exceed its wall time.
double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double sinceStart() { return std::chrono::duration<double>(Clock::now() - kStarted).count(); }

// Nearest rank, on a sorted copy: for 450 values p = 0.99 gives 444.51 + 0.5, cut to index 445.
// The vector must not be empty, since size() - 1 would wrap round.
double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  size_t at =
      std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[at];
}

// The process id keeps concurrent runs apart; remove_all clears what an earlier process with the
// same id may have left.
std::filesystem::path freshDataDir() {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("varnok-frame-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

struct Run {
  LaunchOptions options;
  std::unique_ptr<GameRuntime> runtime;
  std::unique_ptr<DesktopFrontEnd> frontEnd;

  // The runtime comes first because the window needs its assets directory and config; the front
  // end joins the world before start().
  explicit Run(const std::filesystem::path& data, bool scripted) {
    options.dataDir = data.string();
    options.assetsDir = (std::filesystem::path(VARNOK_SOURCE_DIR) / "assets").string();
    options.serviceUri = "http://127.0.0.1:9/webservice52.asmx/";
    runtime = std::make_unique<GameRuntime>(options);
    WindowSettings window;
    // With vsync on, swaps would wait for the display and the wall times would measure its refresh
    // rate.
    window.vsync = false;
    window.graphicsQuality = runtime->config().get("graphics_quality", "auto");
    frontEnd =
        std::make_unique<DesktopFrontEnd>(runtime->assetsDir(), window, std::nullopt, scripted);
    runtime->world().addSystem(frontEnd.get());
    runtime->start();
  }
  // The world was given a bare pointer to the front end, so it is removed there before being
  // destroyed, and both go before the runtime that owns the world.
  ~Run() {
    runtime->world().removeSystem(frontEnd.get());
    frontEnd.reset();
    runtime.reset();
  }
};

// The real-time loop up to the main menu's first drawn frame, as a player starts the game.
void coldStart(const std::filesystem::path& data) {
  Run run(data, false);
  double ready = sinceStart();
  World& world = run.runtime->world();
  Clock::time_point last = Clock::now();
  double firstFrame = -1, firstMenu = -1, longest = 0, longestAt = 0;
  int framesAfterMenu = 0;
  // On past the menu's first frame for a second, so that whatever the start-up left for later
  // frames shows in the longest one.
  while (framesAfterMenu < 60 && sinceStart() < 30) {
    Clock::time_point begun = Clock::now();
    run.frontEnd->pumpEvents(world);
    Clock::time_point now = Clock::now();
    // Game time follows real time but advances at most 0.1 s per frame, so a slow load does not
    // make the game jump ahead.
    world.runFrame(std::min(std::chrono::duration<double>(now - last).count(), 0.1));
    last = now;
    // The first frame is reported on its own and kept out of the longest.
    if (firstFrame < 0) {
      firstFrame = sinceStart();
    } else {
      double took = std::chrono::duration<double>(Clock::now() - begun).count();
      if (took > longest) {
        longest = took;
        longestAt = sinceStart();
      }
    }
    // Tested before firstMenu is set, so the menu's first frame is not among the 60 counted after
    // it. If the menu is not drawn within 30 s, firstMenu stays -1 and prints as -1000 ms.
    if (firstMenu >= 0) ++framesAfterMenu;
    if (firstMenu < 0 && run.frontEnd->firstDrawnAt(1) >= 0) firstMenu = sinceStart();
  }
  std::printf("cold start: runtime, window, sound and start-up scene ready at %.0f ms, its first "
              "frame shown at %.0f ms,\n"
              "            the main menu's first frame at %.0f ms (the start-up scene holds for 2 "
              "s of game time, 1 s real)\n"
              "            longest frame after the first, to a second past the menu's first: %.1f "
              "ms (ending at %.0f ms)\n",
              ready * 1000, firstFrame * 1000, firstMenu * 1000, longest * 1000, longestAt * 1000);
}

// Milliseconds; cpu[i] and wall[i] belong to the same frame. print() needs at least one frame.
struct FrameTimes {
  std::vector<double> cpu, wall;
  void print(const char* what) const {
    std::printf("%s, %zu frames: CPU per frame median %.2f ms, p99 %.2f ms, max %.2f ms; wall "
                "median %.2f ms, p99 %.2f ms\n",
                what, cpu.size(), percentile(cpu, 0.5), percentile(cpu, 0.99), percentile(cpu, 1.0),
                percentile(wall, 0.5), percentile(wall, 0.99));
  }
};

// Appends to the samples, so several calls build up one set. Each frame advances the game by 1/60
// s however long it really takes.
void timedFrames(World& world, int count, FrameTimes& into) {
  for (int f = 0; f < count; ++f) {
    double c0 = processCpuSeconds();
    Clock::time_point w0 = Clock::now();
    world.runFrame(1.0 / 60);
    // Waits until the GL work is finished, so it is charged to this frame and not to a later one.
    glFinish();
    into.cpu.push_back((processCpuSeconds() - c0) * 1000);
    into.wall.push_back(std::chrono::duration<double>(Clock::now() - w0).count() * 1000);
  }
}

// The first game of the first cup: its three throws 2.5 s apart, each frame timed from input to
// the shown frame; then the win panel over the game.
void frames(const std::filesystem::path& data) {
  Run run(data, true);
  World& world = run.runtime->world();
  ScriptRunner runner(world, run.runtime->prefs(), std::cout, 60);
  runner.execute("wait 1.2");
  runner.execute("call navigationEngine.actionStartNewGame");
  runner.execute("wait 3.2");
  FrameTimes play, panel;
  for (int t = 0; t < 3; ++t) {
    runner.execute("drag 540 360 540 665 0.1");
    // 150 frames of 1/60 s are the 2.5 s between throws, 450 samples in all. Whatever frames the
    // drag itself runs are not timed.
    timedFrames(world, 150, play);
  }
  runner.execute("wait 4.5");
  timedFrames(world, 300, panel);
  play.print("game scene 5 in play (3 throws)");
  panel.print("game scene 5 under its win panel");
  // Frames are numbered across the throws: frame 150 is the first timed one after the second drag.
  if (printEachFrame)
    for (size_t i = 0; i < play.cpu.size(); ++i)
      std::printf("frame %zu: %.2f ms\n", i, play.cpu[i]);
}

}  // namespace

int main(int argc, char** argv) {
  cli::CommandLine line(
      "varnok_frame_bench",
      "Figures of the windowed game: CPU time per frame of a game scene in play and under its win "
      "panel, cold start to the first menu frame, and peak memory. Needs a display.");
  line.app().add_flag("--print-frames", printEachFrame,
                      "Also print the CPU time of every frame in play");
  if (std::optional<int> status = line.parse(argc, argv)) return *status;
  // The variable only has to exist; even an empty value turns the listing on.
  if (std::getenv("VARNOK_BENCH_FRAMES")) printEachFrame = true;
  setDebugLogToStderr(false);
  std::filesystem::path data = freshDataDir();
  try {
    coldStart(data);
    frames(data);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in kilobytes, hence the division by 1024.
  std::printf("peak memory (resident): %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024);
  std::filesystem::remove_all(data);
  return 0;
}
