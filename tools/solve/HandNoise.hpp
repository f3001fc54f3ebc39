// A person's imprecision added to a stored line: each drag's start and end point moved by Gaussian
// noise of `sigma` canvas pixels per axis, each drag's duration scaled by up to ±20 % and its
// release moved by up to ±50 ms (both uniform). A noisy drag the game would ignore (not longer than
// 50 px, or not more than 100 px up) is drawn again, as a person would simply drag once more.
#pragma once

#include <random>
#include <vector>

#include "SolutionScript.hpp"

namespace varnok::solve {

struct NoiseModel {
  double sigma = 25;             // pixels per axis, at each end of the drag
  double durationShare = 0.2;    // the drag lasts (1 ± this) times as long
  double releaseSeconds = 0.05;  // the release comes up to this early or late
};

// Whether the thrower takes a drag by (dx, dy) as a throw.
bool countsAsThrow(int dx, int dy);

// `line` as a person would play it. The release times move independently of each other: each
// throw is aimed at its own moment, so the error of one throw does not carry into the next.
std::vector<Throw> withHandNoise(const std::vector<Throw>& line, const NoiseModel& noise,
                                 std::mt19937& random);

}  // namespace varnok::solve
