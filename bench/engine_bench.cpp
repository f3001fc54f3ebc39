// The engine's frame costs: one frame of a busy scene, and one frame resuming many pending
// timed sequences. Both must stay far below a 60 Hz frame on a phone.
#include <memory>

#include <benchmark/benchmark.h>

#include "platform/base/DebugLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"

namespace varnok {
namespace {

// The cheapest useful behaviour: each Update bumps one shared counter.
class Tally : public Component {
 public:
  explicit Tally(long& total) : total_(total) {}
  void Update() override { ++total_; }

 private:
  long& total_;
};

void BM_FrameWithObjectsOfTwoComponents(benchmark::State& state) {
  setDebugLogToStderr(false);
  const int objects = static_cast<int>(state.range(0));
  long updates = 0;
  World world;
  for (int i = 0; i < objects; ++i) {
    GameObject* o = world.createObject("Object");
    o->addComponent<Tally>(updates);
    o->addComponent<Tally>(updates);
  }
  world.runFrame(1.0 / 60);  // Start runs once; measure the frames after it
  for (auto _ : state) world.runFrame(1.0 / 60);
  benchmark::DoNotOptimize(updates);
  state.counters["updates/frame"] =
      static_cast<double>(updates) / static_cast<double>(state.iterations() + 1);
  state.SetItemsProcessed(state.iterations() * objects * 2);
}
BENCHMARK(BM_FrameWithObjectsOfTwoComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Runs `perComponent` sequences that each wait for the next frame, forever.
class Looper : public Component {
 public:
  explicit Looper(int perComponent) : perComponent_(perComponent) {}
  void Start() override {
    for (int i = 0; i < perComponent_; ++i) startSequence(everyFrame());
  }
  long resumed = 0;

 private:
  Task everyFrame() {
    for (;;) {
      co_await nextFrame();
      ++resumed;
    }
  }
  int perComponent_;
};

// range(0): components; range(1): sequences each. 10,000 sequences either way.
void BM_FrameResumingPendingSequences(benchmark::State& state) {
  setDebugLogToStderr(false);
  const int components = static_cast<int>(state.range(0));
  const int each = static_cast<int>(state.range(1));
  World world;
  for (int i = 0; i < components; ++i) world.createObject("Looper")->addComponent<Looper>(each);
  world.runFrame(1.0 / 60);  // starts the sequences
  for (auto _ : state) world.runFrame(1.0 / 60);
  if (world.sequenceCount() != static_cast<size_t>(components) * static_cast<size_t>(each))
    state.SkipWithError("sequences were lost");
  state.SetItemsProcessed(state.iterations() * components * each);
}
BENCHMARK(BM_FrameResumingPendingSequences)
    ->Args({10000, 1})
    ->Args({100, 100})
    ->ArgNames({"components", "each"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varnok
