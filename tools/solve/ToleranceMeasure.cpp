/*
 * Plays a line in separate game processes, once exactly or many times with hand noise, and judges
 * each play by its last dump. winShare writes all its scripts before the first process starts, so
 * the random draws fall in one fixed order however many jobs run.
 */
#include "ToleranceMeasure.hpp"

#include <algorithm>
#include <cmath>

#include "ParallelRuns.hpp"
#include "ThrowSearch.hpp"

namespace varnok::solve {

namespace {

// One generator per game and noise level, so a game's figure does not depend on which games
// were measured before it.
std::mt19937 generatorFor(unsigned seed, GameAddress address, const NoiseModel& noise) {
  // The noise figures enter as whole numbers: a sigma of 12.5 gives 1250, a release of 0.05 s
  // gives 50. Levels that round to the same numbers share one sequence.
  std::seed_seq sequence{seed, static_cast<unsigned>(address.catalogueIndex()),
                         address.practice ? 1u : 0u,
                         static_cast<unsigned>(std::lround(noise.sigma * 100)),
                         static_cast<unsigned>(std::lround(noise.releaseSeconds * 1000))};
  return std::mt19937(sequence);
}

}  // namespace

bool isWin(const RunResult& run, GameAddress address, int target) {
  if (run.exitStatus != 0 || run.dumps.empty()) return false;
  Outcome end = outcomeOf(run.dumps.back());
  // Reaching the target is not enough for an arcade game: its last dump must also show the game
  // over.
  return end.score >= target && (end.gameOver || address.practice);
}

double ToleranceMeasure::winShare(GameAddress address, const std::vector<Throw>& line, int target,
                                  const NoiseModel& noise) const {
  if (settings_.trials <= 0 || line.empty()) return 0;
  std::mt19937 random = generatorFor(settings_.seed, address, noise);
  std::vector<std::string> scripts;
  for (int i = 0; i < settings_.trials; ++i)
    scripts.push_back(
        SolutionScript::play(address, withHandNoise(line, noise, random), false, true));
  std::vector<RunResult> runs = runAll(game_, scripts, settings_.jobs);
  // A play that crashed or left no dump counts as a loss, since the share is taken of all trials.
  const auto wins = std::count_if(runs.begin(), runs.end(),
                                  [&](const RunResult& r) { return isWin(r, address, target); });
  return static_cast<double>(wins) / settings_.trials;
}

bool ToleranceMeasure::exactWin(GameAddress address, const std::vector<Throw>& line,
                                int target) const {
  return isWin(game_.run(SolutionScript::play(address, line, false, true)), address, target);
}

}  // namespace varnok::solve
