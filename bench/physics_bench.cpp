// The cost of one fixed physics step through our layer (bodies, triggers, transform sync and
// callbacks) against the same scene stepped by bare Bullet, in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "PhysicsScenes.hpp"

namespace varnok::physicsbench {
namespace {

template <class Scene>
void stepEpisodes(benchmark::State& state) {
  std::unique_ptr<Scene> scene;
  int steps = kEpisodeSteps;
  for (auto _ : state) {
    if (steps == kEpisodeSteps) {
      state.PauseTiming();
      scene.reset();
      scene = std::make_unique<Scene>();
      steps = 0;
      state.ResumeTiming();
    }
    scene->step();
    ++steps;
  }
  state.SetLabel("one fixed step, 50 bodies, 10 triggers");
}

void BM_BareBulletStep(benchmark::State& state) { stepEpisodes<BareScene>(state); }
void BM_VarnokLayerStep(benchmark::State& state) { stepEpisodes<LayerScene>(state); }

template <class Scene>
double episodeSeconds() {
  Scene scene;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kEpisodeSteps; ++i) scene.step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both sides in turn, one whole episode each per iteration, so that both see the same machine
// state; the counter `layer_over_bare` is the ratio of their step costs (goal: at most 1.25).
void BM_LayerOverBareBullet(benchmark::State& state) {
  double bare = 0, layer = 0;
  for (auto _ : state) {
    bare += episodeSeconds<BareScene>();
    double ours = episodeSeconds<LayerScene>();
    layer += ours;
    state.SetIterationTime(ours);
  }
  double steps = static_cast<double>(state.iterations()) * kEpisodeSteps;
  state.counters["bare_us_per_step"] = bare / steps * 1e6;
  state.counters["layer_us_per_step"] = layer / steps * 1e6;
  state.counters["layer_over_bare"] = layer / bare;
}

BENCHMARK(BM_BareBulletStep);
BENCHMARK(BM_VarnokLayerStep);
BENCHMARK(BM_LayerOverBareBullet)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace varnok::physicsbench
