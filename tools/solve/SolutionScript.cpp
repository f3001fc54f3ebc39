// Script text for the headless runner. A throw is a `drag` line and the `wait` after it; waits
// before the first drag open the game and a second wait in a row closes it.
#include "SolutionScript.hpp"

#include <algorithm>
#include <sstream>

namespace varnok::solve {

namespace {

// Two seconds of game time take the start-up scene to the home menu.
constexpr double kStartupWait = 1.2;

double firstBallWait(GameAddress game) {
  return game.practice ? SolutionScript::kPracticeFirstBallWait : SolutionScript::kFirstBallWait;
}

// The wait after a throw, shortened or lengthened by the next throw's lead.
void addThrow(std::ostringstream& out, const Throw& t, double nextLead) {
  out << "drag " << SolutionScript::kDragX << ' ' << SolutionScript::kDragY << ' '
      << SolutionScript::kDragX + t.dx << ' ' << SolutionScript::kDragY + t.dy << ' ' << t.seconds
      << '\n'
      << "wait " << std::max(0.0, t.wait + nextLead) << '\n';
}

}  // namespace

constexpr const char* kStorePrefix = "# prefs ";

std::string SolutionScript::storeLine(GameAddress game) {
  if (game.cup <= 1 || game.practice) return "";
  return std::string(kStorePrefix) + "{\"GAMEWIN\": " + std::to_string(game.cup - 1) + "}\n";
}

std::string SolutionScript::storeOf(const std::string& script) {
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(kStorePrefix, 0) == 0) return line.substr(std::string(kStorePrefix).size());
  return "";
}

// The first cup's run is built straight away; a later one is chosen on the cup choice, which
// opens on the first cup not yet won.
std::string SolutionScript::opening(GameAddress game, double firstLead) {
  std::ostringstream out;
  const double ballWait = std::max(0.0, firstBallWait(game) + firstLead);
  if (game.practice) {
    out << "wait " << kStartupWait << "\ncall navigationEngine.actionStartPracticeGame "
        << game.catalogueIndex() << '\n'
        << "wait " << ballWait << '\n';
    return out.str();
  }
  out << storeLine(game) << "wait " << kStartupWait << '\n';
  if (game.cup <= 1) {
    out << "call utilityEngine.startGame\n";
  } else {
    out << "call mainEngine.actionCompetitionPanel true\ncall "
           "competitionEngine.actionOpenStartGame\n";
  }
  for (int i = 0; i < game.rank; ++i) out << "call utilityEngine.nextGame\n";
  out << "call navigationEngine.actionPlayAgain\n"
      << "wait " << ballWait << '\n';
  return out.str();
}

std::string SolutionScript::play(GameAddress game, const std::vector<Throw>& throws,
                                 bool dumpEachThrow, bool closing) {
  std::ostringstream out;
  out << opening(game, throws.empty() ? 0 : throws.front().lead);
  if (dumpEachThrow) out << "dump\n";
  for (size_t i = 0; i < throws.size(); ++i) {
    addThrow(out, throws[i], i + 1 < throws.size() ? throws[i + 1].lead : 0);
    if (dumpEachThrow) out << "dump\n";
  }
  if (closing) out << "wait " << kEndWait << "\ndump\n";
  return out.str();
}

std::string SolutionScript::stored(GameAddress game, int scene, const std::vector<Throw>& throws,
                                   const std::string& note) {
  std::ostringstream out;
  if (game.practice) {
    out << "# Practice of game " << game.catalogueIndex() << " (cup " << game.cup << ", game "
        << game.rank + 1 << ", scene " << scene << "): a line found by tools/solve\n"
        << "# (" << note
        << "). A test replays it; the last dump shows the practice target reached.\n";
  } else {
    out << "# Cup " << game.cup << ", game " << game.rank + 1 << " (scene " << scene
        << "): a winning line found by tools/solve\n"
        << "# (" << note << "). A test replays it; the last dump shows the win panel.\n";
  }
  out << play(game, throws, false, true);
  return out.str();
}

std::vector<Throw> SolutionScript::withSpareThrows(const std::vector<Throw>& line, int throwLimit) {
  std::vector<Throw> out = line;
  for (size_t i = 0; !line.empty() && static_cast<int>(out.size()) < throwLimit; ++i) {
    Throw again = line[i % line.size()];
    // The first drag's lead counts from the opening; a repeat follows a throw like any other.
    if (i % line.size() == 0) again.lead = 0;
    out.push_back(again);
  }
  return out;
}

std::vector<Throw> SolutionScript::parseThrows(const std::string& script) {
  std::vector<Throw> throws;
  std::istringstream lines(script);
  bool waitTaken = true;
  double openingWait = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "drag") {
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      double seconds = kDragSeconds;
      words >> x0 >> y0 >> x1 >> y1;
      if (!(words >> seconds)) seconds = kDragSeconds;
      throws.push_back({x1 - x0, y1 - y0, 0, seconds, 0});
      waitTaken = false;
    } else if (word == "wait" && throws.empty()) {
      words >> openingWait;
    } else if (word == "wait" && !waitTaken) {
      words >> throws.back().wait;
      waitTaken = true;
    }
  }
  if (!throws.empty()) {
    const bool practice = script.find("actionStartPracticeGame") != std::string::npos;
    throws.front().lead = openingWait - (practice ? kPracticeFirstBallWait : kFirstBallWait);
  }
  return throws;
}

}  // namespace varnok::solve
