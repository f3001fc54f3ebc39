// One whole arcade game, cup 1 game 1, played headless by a scripted thrower through the real
// runtime, runner, loader, physics and components: simulated frames per second and speed over real
// time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/GameRuntime.hpp"
#include "app/ScriptRunner.hpp"
#include "platform/audio/PlayedSounds.hpp"
#include "platform/base/AtomicFile.hpp"
#include "platform/base/DebugLog.hpp"
#include "play/scoreBoardEngine.hpp"

namespace varnok {
namespace {

namespace fs = std::filesystem;

constexpr double kFps = 60;

// From the home menu to the win panel: six seconds of level indicator, five aimed throws (the
// game is won at the third hit, the other drags are ignored), then the four seconds to the panel.
const std::vector<std::string> kGameScript = {
    "call navigationEngine.actionStartNewGame",
    "wait 3.3",
    "drag 540 300 540 600 0.1",
    "wait 0.6",
    "drag 540 300 540 600 0.1",
    "wait 0.6",
    "drag 540 300 540 600 0.1",
    "wait 0.6",
    "drag 540 300 540 600 0.1",
    "wait 0.6",
    "drag 540 300 540 600 0.1",
    "wait 4",
};

// The game's own assets, with scene 5 replaced by the benchmark's arena: the real ball, the real
// level indicator, scoreboard, referee and basket, and an open bin that the scripted throw lands
// in.
class ArenaAssets {
 public:
  ArenaAssets()
      : root_(fs::temp_directory_path() / ("varnok-bench-" + std::to_string(::getpid()))) {
    const fs::path source = VARNOK_SOURCE_DIR;
    fs::remove_all(root_);
    fs::create_directories(root_ / "assets" / "scenes");
    for (const auto& entry : fs::directory_iterator(source / "assets"))
      if (entry.path().filename() != "scenes")
        fs::create_directory_symlink(entry.path(), root_ / "assets" / entry.path().filename());
    for (const auto& scene : fs::directory_iterator(source / "assets" / "scenes"))
      if (scene.path().filename().string().rfind("05-", 0) != 0)
        fs::create_symlink(scene.path(), root_ / "assets" / "scenes" / scene.path().filename());
    fs::copy_file(source / "bench" / "arena" / "05-bench-arena.json",
                  root_ / "assets" / "scenes" / "05-bench-arena.json");
    fs::create_directory_symlink(source / "config", root_ / "config");
  }
  ~ArenaAssets() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  fs::path assets() const { return root_ / "assets"; }
  fs::path freshDataDir(int run) const {
    fs::path dir = root_ / ("data-" + std::to_string(run));
    fs::create_directories(dir);
    return dir;
  }

 private:
  fs::path root_;
};

void BM_WholeArcadeGameByScriptedThrower(benchmark::State& state) {
  setDebugLogToStderr(false);
  ArenaAssets arena;
  std::ostringstream discarded;
  double frames = 0, simulatedSeconds = 0, storeWrites = 0;
  int run = 0, hits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LaunchOptions options;
    options.headless = true;
    options.assetsDir = arena.assets().string();
    options.dataDir = arena.freshDataDir(run++).string();
    const unsigned long writesBefore = atomicWritesBegun();
    auto runtime = std::make_unique<GameRuntime>(options);
    runtime->start();
    ScriptRunner runner(runtime->world(), runtime->prefs(), discarded, kFps);
    runner.execute("wait 2.5");  // start-up scene, then the home menu
    PlayedSounds::get().take();
    uint64_t firstFrame = runtime->world().frameCount();
    double firstSecond = runtime->world().realTime();
    state.ResumeTiming();

    for (const std::string& line : kGameScript) runner.execute(line);

    state.PauseTiming();
    frames += static_cast<double>(runtime->world().frameCount() - firstFrame);
    simulatedSeconds += runtime->world().realTime() - firstSecond;
    hits = scoreBoardEngine::score;
    std::vector<std::string> sounds = PlayedSounds::get().take();
    bool won = std::find(sounds.begin(), sounds.end(), "win") != sounds.end();
    runtime.reset();
    storeWrites += static_cast<double>(atomicWritesBegun() - writesBefore);
    discarded.str({});
    state.ResumeTiming();
    if (!won) {
      state.SkipWithError(
          "the scripted thrower did not win the game: the arena or the throw changed");
      break;
    }
  }
  state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  // Simulated seconds per second of wall time: how many times faster than real time the game runs.
  state.counters["sim_s/s"] = benchmark::Counter(simulatedSeconds, benchmark::Counter::kIsRate);
  state.counters["frames/game"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
  state.counters["hits"] = hits;
  // Atomic writes of the data directory's stores, start-up and closing included.
  state.counters["store_writes/game"] =
      benchmark::Counter(storeWrites, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeArcadeGameByScriptedThrower)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->UseRealTime();

}  // namespace
}  // namespace varnok
