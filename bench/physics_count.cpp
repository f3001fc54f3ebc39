// varnok_physics_count: steps whole episodes of the physics benchmark's scene, on bare Bullet or
// through our layer, for counting instructions under callgrind, which the machine's load does not
// change. Only stepEpisode is counted (`--toggle-collect='*stepEpisode*'`), so building the scene
// is left out. Usage: varnok_physics_count bare|layer [EPISODES] (--help)
#include <cstdio>
#include <optional>
#include <string>

#include "PhysicsScenes.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/cli/CommandLine.hpp"

namespace varnok::physicsbench {
namespace {

template <class Scene>
[[gnu::noinline]] void stepEpisode(Scene& scene) {
  for (int i = 0; i < kEpisodeSteps; ++i) scene.step();
}

template <class Scene>
long runEpisodes(int episodes) {
  for (int e = 0; e < episodes; ++e) {
    Scene scene;
    stepEpisode(scene);
  }
  return static_cast<long>(episodes) * kEpisodeSteps;
}

}  // namespace
}  // namespace varnok::physicsbench

int main(int argc, char** argv) {
  using namespace varnok::physicsbench;
  std::string side;
  int episodes = 2;
  varnok::cli::CommandLine line(
      "varnok_physics_count",
      "Steps whole episodes of the physics benchmark's scene, on bare Bullet or through "
      "our layer, for instruction counts under callgrind.");
  line.app()
      .add_option("SIDE", side, "bare or layer")
      ->required()
      ->check(CLI::IsMember({"bare", "layer"}));
  line.app()
      .add_option("EPISODES", episodes, "Episodes to step")
      ->check(CLI::Range(1, 1000000))
      ->capture_default_str();
  if (std::optional<int> status = line.parse(argc, argv)) return *status;
  varnok::setDebugLogToStderr(false);
  long steps =
      side == "bare" ? runEpisodes<BareScene>(episodes) : runEpisodes<LayerScene>(episodes);
  std::printf("%s: %ld steps\n", side.c_str(), steps);
  return 0;
}
