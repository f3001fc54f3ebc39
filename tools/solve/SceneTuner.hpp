// `varnok-solve --tune`: tries changes to one game's scene (SceneEdit.hpp), each in a copy of the
// assets, solves the changed game afresh and measures how often its new line wins in a person's
// hands (σ = 25 px), beside the stored line of the scene as it stands. With `keep`, the best change
// that wins more often than the scene as it stands is written into the scene file and its line
// stored. Seeded throughout: the same tries give the same figures.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ThrowSearch.hpp"
#include "ToleranceMeasure.hpp"

namespace varnok::solve {

struct TuneOptions {
  GameAddress address;
  SearchSettings search;
  ToleranceSettings tolerance;
  double sigma = 25;
  std::vector<std::string> tries;  // each a list of edits separated by ";"
  bool keep = false;
  std::string executable;
  std::filesystem::path assetsDir;
  std::filesystem::path linesDir;
};

// Prints one line per try to stdout; returns 0, or 1 when the game or a try could not be run.
int tuneScene(const TuneOptions& options);

}  // namespace varnok::solve
