// varnok_physics_count: steps whole episodes of the physics benchmark's scene, on bare Bullet or
// through our layer, for counting instructions under callgrind, which the machine's load does not
// change. Only stepEpisode is counted (`--toggle-collect='*stepEpisode*'`), so building the scene
// is left out. Usage: varnok_physics_count bare|layer [EPISODES]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "PhysicsScenes.hpp"
#include "platform/base/DebugLog.hpp"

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
  std::string side = argc > 1 ? argv[1] : "";
  int episodes = argc > 2 ? std::atoi(argv[2]) : 2;
  if ((side != "bare" && side != "layer") || episodes < 1) {
    std::fprintf(stderr, "usage: varnok_physics_count bare|layer [EPISODES (at least 1)]\n");
    return 2;
  }
  varnok::setDebugLogToStderr(false);
  long steps = side == "bare" ? runEpisodes<BareScene>(episodes) : runEpisodes<LayerScene>(episodes);
  std::printf("%s: %ld steps\n", side.c_str(), steps);
  return 0;
}
