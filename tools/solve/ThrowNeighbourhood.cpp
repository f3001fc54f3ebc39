#include "ThrowNeighbourhood.hpp"

#include <cmath>
#include <cstdlib>

#include "HandNoise.hpp"

namespace varnok::solve {

double ThrowNeighbourhood::shareAround(const std::vector<bool>& scored, int i, int j) const {
  const int n = settings_.steps;
  const int side = 2 * n + 1;
  const double s = settings_.spread / settings_.step;  // the spread in grid steps
  // Normalised over the whole plane, so the drags beyond the grid's edge count as misses.
  const double whole = 2 * M_PI * s * s;
  double hit = 0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (scored[static_cast<size_t>(y * side + x)]) {
        const double dx = x - i, dy = y - j;
        hit += std::exp(-(dx * dx + dy * dy) / (2 * s * s));
      }
  return hit / whole;
}

Throw ThrowNeighbourhood::widestOnce(const Throw& found) const {
  const int n = settings_.steps;
  const int side = 2 * n + 1;
  std::vector<Throw> grid;
  std::vector<Throw> asked;
  std::vector<bool> usable;
  for (int y = -n; y <= n; ++y)
    for (int x = -n; x <= n; ++x) {
      Throw t = found;
      t.dx = found.dx + static_cast<int>(std::lround(x * settings_.step));
      t.dy = found.dy + static_cast<int>(std::lround(y * settings_.step));
      const bool takes =
          (x == 0 && y == 0) || (countsAsThrow(t.dx, t.dy) && t.dy <= settings_.longestUp);
      grid.push_back(t);
      usable.push_back(takes);
      if (takes) asked.push_back(t);
    }
  const std::vector<bool> answers = scores_(asked);
  std::vector<bool> scored;
  size_t next = 0;
  for (bool takes : usable) scored.push_back(takes && next < answers.size() && answers[next++]);
  int bestX = n, bestY = n;
  double best = -1;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      if (!scored[static_cast<size_t>(y * side + x)]) continue;
      const double share = shareAround(scored, x, y);
      const int distance = std::abs(x - n) + std::abs(y - n);
      const int bestDistance = std::abs(bestX - n) + std::abs(bestY - n);
      if (share > best + 1e-12 || (std::fabs(share - best) <= 1e-12 && distance < bestDistance)) {
        best = share;
        bestX = x;
        bestY = y;
      }
    }
  return grid[static_cast<size_t>(bestY * side + bestX)];
}

}  // namespace varnok::solve

namespace varnok::solve {

// A grid sees only so far: while the pick moves, the grid moves with it, so a scoring region wider
// than one grid (a drag past the thrower's limit, say) still has its pick in its depth.
Throw ThrowNeighbourhood::widest(const Throw& found) const {
  Throw t = found;
  for (int round = 0; round < settings_.rounds; ++round) {
    const Throw next = widestOnce(t);
    if (next.dx == t.dx && next.dy == t.dy) break;
    t = next;
  }
  return t;
}

}  // namespace varnok::solve
