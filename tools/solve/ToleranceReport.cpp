/*
 * Measures each chosen game's stored line and prints the results as Markdown tables.
 * reportTolerance gathers one GameFigures per measured game, then printGames and printCups read
 * the same list, and belowFloors checks it when a floors file is given. The shares in a
 * GameFigures stand in the order of the options' sigmas, and every reader finds a noise level by
 * that position.
 */
#include "ToleranceReport.hpp"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "ThrowSearch.hpp"

namespace varnok::solve {

namespace {

// Compared with the sigmas by exact equality, which works because 25 has an exact double value.
constexpr double kFloorSigma = 25;

// The row of one game; timingOnly stays 0 when the timing column is off, and printCups drops it
// then.
struct GameFigures {
  GameAddress address;
  int scene = 0;
  bool exact = false;
  int throwsUsed = 0;
  std::vector<double> shares;  // one per sigma
  double timingOnly = 0;
};

// Rounds to whole percent for display only: 35 wins of 60 and a floor of 0.584 both print as 58 %,
// though belowFloors tells them apart.
std::string percent(double share) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(0) << share * 100 << " %";
  return out.str();
}

// Scene 7 gives scene-07.script. linePath in main.cpp builds the names the solver writes, so both
// must keep the same pattern.
std::filesystem::path lineFile(const std::filesystem::path& dir, int scene) {
  std::ostringstream name;
  name << "scene-" << std::setw(2) << std::setfill('0') << scene << ".script";
  return dir / name.str();
}

// Returns nothing when the game's facts cannot be read or the scene has no stored line;
// reportTolerance counts either as a failure.
std::optional<GameFigures> measureGame(const ToleranceOptions& o, const GameProcess& game,
                                       GameAddress address) {
  // Only facts() is called on this search, and it uses none of the search settings, so the
  // defaults do.
  ThrowSearch search(game, address, SearchSettings{});
  std::optional<GameFacts> facts = search.facts();
  if (!facts) return std::nullopt;
  std::ifstream in(lineFile(o.linesDir, facts->scene));
  if (!in) {
    std::cerr << "tolerance: scene " << facts->scene << " has no stored line in " << o.linesDir
              << '\n';
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  const std::vector<Throw> line = SolutionScript::parseThrows(text.str());
  ToleranceMeasure measure(game, o.settings);
  GameFigures f{address,
                facts->scene,
                measure.exactWin(address, line, facts->target),
                static_cast<int>(line.size()),
                {},
                0};
  // Each noise level costs a full set of trials: with 60 trials, three sigmas and the timing
  // column, a non-empty line is played 240 times besides its exact replay.
  for (double sigma : o.sigmas)
    f.shares.push_back(measure.winShare(address, line, facts->target, NoiseModel{sigma}));
  if (o.timingColumn) f.timingOnly = measure.winShare(address, line, facts->target, NoiseModel{0});
  std::cerr << "tolerance: cup " << address.cup << " game " << address.rank + 1 << " (scene "
            << f.scene << ")";
  for (size_t i = 0; i < o.sigmas.size(); ++i)
    std::cerr << ", σ" << o.sigmas[i] << ' ' << percent(f.shares[i]);
  if (o.timingColumn) std::cerr << ", timing only " << percent(f.timingOnly);
  std::cerr << (f.exact ? "" : ", EXACT REPLAY LOST") << '\n';
  return f;
}

// The text in first may hold several columns, so its inner bars are counted: "Cup | Games" has one
// bar and makes 2 columns, and three sigmas and the timing column bring the separator row to 6.
void printHeader(const ToleranceOptions& o, const std::string& first) {
  std::cout << "| " << first;
  for (double sigma : o.sigmas) std::cout << " | σ = " << sigma << " px";
  std::cout << (o.timingColumn ? " | timing only |\n|" : " |\n|");
  const size_t columns = static_cast<size_t>(std::count(first.begin(), first.end(), '|')) + 1 +
                         o.sigmas.size() + (o.timingColumn ? 1 : 0);
  for (size_t i = 0; i < columns; ++i) std::cout << "---|";
  std::cout << '\n';
}

void printGames(const ToleranceOptions& o, const std::vector<GameFigures>& games) {
  std::cout << "Wins of " << o.settings.trials << " noisy plays of each game's stored line (seed "
            << o.settings.seed << (o.practice ? ", practice runs" : "") << "):\n\n";
  printHeader(o,
              o.practice ? "Cup | Game | Scene | Throws to spare" : "Cup | Game | Scene | Exact");
  for (const GameFigures& g : games) {
    std::cout << "| " << g.address.cup << " | " << g.address.rank + 1 << " | " << g.scene << " | ";
    if (o.practice) std::cout << 20 - g.throwsUsed;
    else std::cout << (g.exact ? "won" : "LOST");
    for (double share : g.shares) std::cout << " | " << percent(share);
    if (o.timingColumn) std::cout << " | " << percent(g.timingOnly);
    std::cout << " |\n";
  }
}

void printCups(const ToleranceOptions& o, const std::vector<GameFigures>& games) {
  std::cout << "\nMean per cup:\n\n";
  printHeader(o, "Cup | Games");
  for (int cup : o.cups) {
    // The extra last slot sums the timing-only shares; it is removed before printing when that
    // column is off.
    std::vector<double> sums(o.sigmas.size() + 1, 0);
    int count = 0;
    for (const GameFigures& g : games) {
      if (g.address.cup != cup) continue;
      ++count;
      for (size_t i = 0; i < g.shares.size(); ++i) sums[i] += g.shares[i];
      sums.back() += g.timingOnly;
    }
    // Games that could not be measured are not in the list, so a cup may have none; skipping it
    // also avoids dividing by zero.
    if (count == 0) continue;
    if (!o.timingColumn) sums.pop_back();
    std::cout << "| " << cup << " | " << count;
    for (double sum : sums) std::cout << " | " << percent(sum / count);
    std::cout << " |\n";
  }
}

// Games whose share at σ = 25 px lies below their floor, each named on stderr.
int belowFloors(const ToleranceOptions& o, const std::vector<GameFigures>& games) {
  // An unreadable floors file, or a missing σ = 25, throws from here after the tables are printed;
  // runTolerance turns that into exit status 2.
  const std::map<int, double> floors = readFloors(o.floorsFile);
  size_t at = 0;
  while (at < o.sigmas.size() && o.sigmas[at] != kFloorSigma) ++at;
  if (at == o.sigmas.size())
    throw std::invalid_argument("a floor check needs σ = 25 among the noise levels");
  int failed = 0;
  for (const GameFigures& g : games) {
    auto floor = floors.find(g.scene);
    if (floor == floors.end()) continue;
    // The small margin keeps a share equal to its floor, such as 54 of 60 against 0.9, from
    // failing through rounding.
    if (g.shares[at] + 1e-9 < floor->second) {
      std::cerr << "tolerance: scene " << g.scene << " wins " << percent(g.shares[at])
                << " at σ = 25 px, below its floor " << percent(floor->second) << '\n';
      ++failed;
    }
  }
  return failed;
}

}  // namespace

std::map<int, double> readFloors(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::invalid_argument("cannot read the floors in " + file.string());
  std::map<int, double> floors;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    // Cutting the comment first leaves a pure comment line empty, so it is skipped below like a
    // blank one.
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    int scene = 0;
    double share = 0;
    if (!(words >> scene)) continue;
    // Shares are fractions: "7 0.8" is taken, while "7 80" throws with the file and line number.
    if (!(words >> share) || share < 0 || share > 1)
      throw std::invalid_argument(file.string() + ":" + std::to_string(number) +
                                  ": expected a scene and a share 0..1");
    // A later line for the same scene replaces the earlier one.
    floors[scene] = share;
  }
  return floors;
}

int reportTolerance(const ToleranceOptions& o, const GameProcess& game) {
  std::vector<GameFigures> games;
  int failed = 0;
  for (int cup : o.cups) {
    for (int rank : o.ranks) {
      std::optional<GameFigures> f = measureGame(o, game, GameAddress{cup, rank, o.practice});
      if (!f) {
        ++failed;
        continue;
      }
      // A lost exact replay counts as a failure, but the game keeps its rows and may count again
      // below its floor. runTolerance only asks whether the sum is zero.
      if (!f->exact) ++failed;
      games.push_back(*f);
    }
  }
  printGames(o, games);
  printCups(o, games);
  if (!o.floorsFile.empty()) failed += belowFloors(o, games);
  return failed;
}

}  // namespace varnok::solve
