#include "ThrowCentring.hpp"

#include <algorithm>
#include <cmath>

#include "HandNoise.hpp"

namespace varnok::solve {

namespace {

// Drags tried: up to 1000 px up the thrower takes in full, and a longer one as hard as that; a
// drag well past the limit keeps that strength under a person's error in length. Sideways a little
// past its limit.
constexpr int kLongestUp = 1300;
constexpr int kWidestSide = 650;

bool usable(const Throw& t) {
  return countsAsThrow(t.dx, t.dy) && t.dy <= kLongestUp && std::abs(t.dx) <= kWidestSide;
}

Throw withDrag(const Throw& t, double dx, double dy) {
  Throw out = t;
  out.dx = static_cast<int>(std::lround(dx));
  out.dy = static_cast<int>(std::lround(dy));
  return out;
}

}  // namespace

Throw ThrowCentring::centred(const Throw& found) const {
  Throw t = alongLength(found);
  t = acrossDirection(t);
  t = alongLength(t);
  return inTime(t);
}

// Tried drags run from offset -n to n; one that the thrower would not take counts as a miss.
double ThrowCentring::middleOfRun(const std::vector<Throw>& tried, int n, double step,
                                  bool& touchesEdge) const {
  std::vector<Throw> asked;
  for (const Throw& t : tried)
    if (usable(t)) asked.push_back(t);
  std::vector<bool> answers = scores_(asked);
  std::vector<bool> scored;
  size_t next = 0;
  for (const Throw& t : tried)
    scored.push_back(usable(t) && next < answers.size() && answers[next++]);
  int low = 0, high = 0;
  while (low > -n && scored[static_cast<size_t>(n + low - 1)]) --low;
  while (high < n && scored[static_cast<size_t>(n + high + 1)]) ++high;
  touchesEdge = low == -n || high == n;
  return (low + high) / 2.0 * step;
}

Throw ThrowCentring::alongLength(const Throw& t) const {
  const double length = std::hypot(t.dx, t.dy);
  const double ux = t.dx / length, uy = t.dy / length;
  const int n = settings_.lengthSteps;
  std::vector<Throw> tried;
  for (int k = -n; k <= n; ++k) {
    const double l = length + k * settings_.lengthStep;
    tried.push_back(k == 0 ? t : withDrag(t, ux * l, uy * l));
  }
  bool edge = false;
  const double shift = middleOfRun(tried, n, settings_.lengthStep, edge);
  return shift == 0 ? t : withDrag(t, ux * (length + shift), uy * (length + shift));
}

Throw ThrowCentring::acrossDirection(const Throw& t) const {
  const double length = std::hypot(t.dx, t.dy);
  const double angle = std::atan2(t.dx, t.dy);
  const double step = settings_.acrossStep / length;
  const int n = settings_.acrossSteps;
  std::vector<Throw> tried;
  for (int k = -n; k <= n; ++k) {
    const double a = angle + k * step;
    tried.push_back(k == 0 ? t : withDrag(t, length * std::sin(a), length * std::cos(a)));
  }
  bool edge = false;
  const double shift = middleOfRun(tried, n, step, edge);
  return shift == 0
             ? t
             : withDrag(t, length * std::sin(angle + shift), length * std::cos(angle + shift));
}

// A still target scores whenever the drag comes; only when the run of scoring leads ends inside
// the tried window does the moment matter, and then the drag moves to its middle, or, when the run
// is cut off on one side only, a safe distance from its one end.
Throw ThrowCentring::inTime(const Throw& t) const {
  const int n = settings_.timeSteps;
  const double step = settings_.timeStep;
  std::vector<Throw> tried;
  for (int k = -n; k <= n; ++k) {
    Throw c = t;
    c.lead = t.lead + k * step;
    tried.push_back(c);
  }
  std::vector<bool> answers = scores_(tried);
  int low = 0, high = 0;
  while (low > -n && answers[static_cast<size_t>(n + low - 1)]) --low;
  while (high < n && answers[static_cast<size_t>(n + high + 1)]) ++high;
  if (low == -n && high == n) return t;
  double shift = (low + high) / 2.0 * step;
  if (low == -n) shift = std::max(low * step, high * step - n * step / 2);
  if (high == n) shift = std::min(high * step, low * step + n * step / 2);
  Throw out = t;
  out.lead = t.lead + shift;
  return out;
}

}  // namespace varnok::solve
