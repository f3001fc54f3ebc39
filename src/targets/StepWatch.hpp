// The step rule the step catchers share with the reloading of loose objects: the watch fires
// each time the hits pass its threshold, which then moves on by one step.
#pragma once

namespace varnok::targets {

// The threshold a watch with `step` starts from: it first fires when the hits reach `step`.
inline int firstThreshold(int step) { return step - 1; }

// True, with the threshold moved on, when `score` has passed it.
inline bool stepPassed(int score, int& threshold, int step) {
  if (score <= threshold) return false;
  threshold += step;
  return true;
}

}  // namespace varnok::targets
