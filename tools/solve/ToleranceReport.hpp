// `varnok-solve --tolerance`: plays each chosen game's stored line with a person's imprecision
// and prints, per game and per cup, the share of plays that win at each noise level and with
// timing noise alone. With floors given, it also says which games fall below their floor.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GameProcess.hpp"
#include "ToleranceMeasure.hpp"

namespace varnok::solve {

struct ToleranceOptions {
  std::vector<int> cups;
  std::vector<int> ranks;
  std::vector<double> sigmas{10, 25, 50};
  bool practice = false;
  bool timingColumn = true;  // also play with timing noise alone
  ToleranceSettings settings;
  std::filesystem::path linesDir;
  std::filesystem::path floorsFile;  // empty: no floor check
};

// Floors as "scene share" lines ("#" starts a comment): the least share of wins at σ = 25 px.
std::map<int, double> readFloors(const std::filesystem::path& file);

// Prints the tables to stdout and progress to stderr; returns the number of games that could not
// be measured, have no stored line, or fall below their floor.
int reportTolerance(const ToleranceOptions& options, const GameProcess& game);

}  // namespace varnok::solve
