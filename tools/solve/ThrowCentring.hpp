// Moves a scoring drag to the middle of its scoring region, so that a person's imprecision has
// the most room on every side: first along the drag's length, then across its direction, then
// its length once more, then in time (the drag's lead), each time to the middle of the unbroken
// run of drags around it that still score.
#pragma once

#include <functional>
#include <vector>

#include "SolutionScript.hpp"

namespace varnok::solve {

// Whether each of the drags, thrown next, scores as the drag being centred does.
using ScoresTest = std::function<std::vector<bool>(const std::vector<Throw>&)>;

struct CentringSettings {
  double lengthStep = 10;  // pixels between tried lengths
  int lengthSteps = 30;    // tried on each side
  double acrossStep = 10;  // pixels across the drag between tried directions
  int acrossSteps = 24;
  double timeStep = 1.0 / 30;  // seconds between tried leads
  int timeSteps = 15;
};

class ThrowCentring {
 public:
  ThrowCentring(ScoresTest scores, CentringSettings settings = {})
      : scores_(std::move(scores)), settings_(settings) {}

  Throw centred(const Throw& found) const;

 private:
  Throw alongLength(const Throw& t) const;
  Throw acrossDirection(const Throw& t) const;
  Throw inTime(const Throw& t) const;
  // The middle offset of the unbroken run of scoring offsets around 0, from steps -n..n tried.
  double middleOfRun(const std::vector<Throw>& tried, int n, double step, bool& touchesEdge) const;

  ScoresTest scores_;
  CentringSettings settings_;
};

}  // namespace varnok::solve
