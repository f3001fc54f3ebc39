// Two minutes of monkey play in one scene: the scene is loaded, the monkey plays, and wherever
// its buttons lead it keeps playing; after a short excursion elsewhere the scene is loaded again,
// until the scene itself has had its two minutes (or the session has run four times as long, for
// a scene that moves on by itself, like the start-up scene). Every error line the engine writes
// is kept with the step that caused it.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/World.hpp"

namespace varnok::monkey {

struct SessionSettings {
  int scene = 0;
  uint64_t seed = 1;
  double seconds = 120;  // of game time in the scene
  double longest = 4;    // the session ends anyway after this many times `seconds`
  double fps = 60;
  double normalTimeScale = 2;  // a paused or slowed game still counts its frames at this speed
  double excursion = 10;       // game seconds away from the scene before it is loaded again
  long lastStep = 0;           // stop after this step (0: play the whole time), for replays
};

// One error line and what led to it.
struct Fault {
  long step = 0;    // 0: while loading the scene, before the first action
  double time = 0;  // game seconds into the session
  int scene = 0;    // where the monkey was
  std::string action;
  std::string line;
};

struct SessionReport {
  long steps = 0;
  long frames = 0;
  double seconds = 0;         // counted game time
  double secondsInScene = 0;  // of them, in the scene under test
  bool cut = false;           // ended at the longest session, before the scene had its time
  int returns = 0;            // loads of the scene after an excursion
  std::set<int> visited;
  std::vector<Fault> faults;  // the first few only
};

// Told before each step is played, so that a crash can name it.
using StepObserver = std::function<void(long step, int scene, const std::string& action)>;

// The seed for the monkey of one scene: the session's seed mixed with the scene's index.
uint64_t sceneSeed(uint64_t seed, int scene);

SessionReport playScene(World& world, const SessionSettings& settings,
                        const StepObserver& observe = {});

}  // namespace varnok::monkey
