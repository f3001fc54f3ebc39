// Picks, from a grid of drags around a scoring one, the drag whose neighbourhood scores most: every
// grid drag that scores counts with the chance that a person aiming at the pick lands on it (a
// Gaussian of the hand's spread), so the stored drag stands where a person's error has the most
// room, not merely in the middle of the runs along two lines through it. Drags longer than the
// thrower's limit are in the grid too: the game throws them as hard as the limit allows, so a drag
// well past it keeps its strength under any error in length.
#pragma once

#include <vector>

#include "ThrowCentring.hpp"

namespace varnok::solve {

struct NeighbourhoodSettings {
  // Pixels per axis of the drag's own error when both of its ends move by σ = 25 px: 25·√2.
  double spread = 35;
  double step = 20;  // pixels between grid drags
  int steps = 5;     // grid drags on each side of the middle, per axis
  int longestUp =
      1300;        // the longest drag up tried: well past the thrower's limit, still on the canvas
  int rounds = 4;  // grids at most, each about the pick of the one before
};

class ThrowNeighbourhood {
 public:
  explicit ThrowNeighbourhood(ScoresTest scores, NeighbourhoodSettings settings = {})
      : scores_(std::move(scores)), settings_(settings) {}

  // The grid drag (around `found`, which scores) with the largest weighted share of scoring drags
  // about it, among equals the one nearest `found`; the grid is laid again about the pick while it
  // moves. The timing of `found` stays.
  Throw widest(const Throw& found) const;

  // The share of a person's drags aimed at grid point (i, j) that land on scoring grid points,
  // `scored` being the grid row by row ((2·steps + 1)² entries, rows along dy); drags off the grid
  // count as misses.
  double shareAround(const std::vector<bool>& scored, int i, int j) const;

 private:
  Throw widestOnce(const Throw& found) const;

  ScoresTest scores_;
  NeighbourhoodSettings settings_;
};

}  // namespace varnok::solve
