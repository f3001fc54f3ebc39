#include "HandNoise.hpp"

#include <cmath>

namespace varnok::solve {

namespace {

// The thrower's own limits: a release is a throw only past 50 px in length and 100 px up.
constexpr double kMinLength = 50;
constexpr int kMinUp = 100;
constexpr int kRedraws = 1000;

// The drag by (dx, dy) with both of its ends moved, drawn again while the game would ignore it.
std::pair<int, int> noisyDrag(int dx, int dy, double sigma, std::mt19937& random) {
  if (sigma <= 0) return {dx, dy};
  std::normal_distribution<double> offset(0, sigma);
  for (int attempt = 0; attempt < kRedraws; ++attempt) {
    const double startX = offset(random), startY = offset(random);
    const double endX = offset(random), endY = offset(random);
    const int ndx = static_cast<int>(std::lround(dx + endX - startX));
    const int ndy = static_cast<int>(std::lround(dy + endY - startY));
    if (countsAsThrow(ndx, ndy)) return {ndx, ndy};
  }
  return {dx, dy};
}

}  // namespace

bool countsAsThrow(int dx, int dy) { return std::hypot(dx, dy) > kMinLength && dy > kMinUp; }

std::vector<Throw> withHandNoise(const std::vector<Throw>& line, const NoiseModel& noise,
                                 std::mt19937& random) {
  std::uniform_real_distribution<double> durationFactor(1 - noise.durationShare,
                                                        1 + noise.durationShare);
  std::uniform_real_distribution<double> releaseShift(-noise.releaseSeconds, noise.releaseSeconds);
  std::vector<Throw> out;
  double previousShift = 0;  // how much later than meant the previous release came
  for (const Throw& meant : line) {
    Throw t = meant;
    std::tie(t.dx, t.dy) = noisyDrag(meant.dx, meant.dy, noise.sigma, random);
    t.seconds = meant.seconds * durationFactor(random);
    const double shift = releaseShift(random);
    // The release is meant at the drag's start plus its duration: a shorter drag starts later.
    t.lead = meant.lead + shift + (meant.seconds - t.seconds) - previousShift;
    previousShift = shift;
    out.push_back(t);
  }
  return out;
}

}  // namespace varnok::solve
