// How often a stored line still wins when a person plays it: the line is played `trials` times,
// each with its own hand noise (HandNoise.hpp) drawn from a generator seeded by the seed, the game
// and the noise level, so the same settings always give the same figures.
#pragma once

#include <string>
#include <vector>

#include "GameProcess.hpp"
#include "HandNoise.hpp"
#include "SolutionScript.hpp"

namespace varnok::solve {

struct ToleranceSettings {
  int trials = 60;
  unsigned seed = 1;
  int jobs = 4;
};

class ToleranceMeasure {
 public:
  ToleranceMeasure(const GameProcess& game, ToleranceSettings settings)
      : game_(game), settings_(settings) {}

  // The share of noisy plays of `line` that win: for an arcade game the end panel is up with the
  // target reached, for a practice run the hits reach its target within the 20 throws.
  double winShare(GameAddress address, const std::vector<Throw>& line, int target,
                  const NoiseModel& noise) const;
  // Whether `line` played exactly wins.
  bool exactWin(GameAddress address, const std::vector<Throw>& line, int target) const;

 private:
  const GameProcess& game_;
  ToleranceSettings settings_;
};

// Whether the last dump of a played line shows a win of a game with this target.
bool isWin(const RunResult& run, GameAddress address, int target);

}  // namespace varnok::solve
