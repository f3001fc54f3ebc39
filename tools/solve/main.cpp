// varnok-solve: finds a winning line for the arcade games of a cup, measures how forgiving
// each is, and writes the lines that the replay test plays. Progress goes to stderr.
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.hpp"
#include "SolutionScript.hpp"
#include "ThrowSearch.hpp"
#include "ToleranceReport.hpp"

using namespace varnok::solve;

namespace {

struct Options {
  int cup = 1;  // the cup being solved
  std::vector<int> cups;
  std::vector<int> ranks;
  bool tolerance = false;
  std::vector<double> sigmas;
  ToleranceSettings toleranceSettings;
  std::filesystem::path floorsFile;
  bool timingColumn = true;
  SearchSettings search;
  int forgivenessSamples = 40;
  bool write = false;
  bool practice = false;
  bool measureOnly = false;
  bool fill = false;
  std::string executable = VARNOK_EXECUTABLE;
  std::vector<std::string> gameArguments;
  std::filesystem::path linesDir;  // tools/solve/lines, or tools/solve/practice-lines with --practice
};

const char* kUsage =
    "usage: varnok-solve [--cup C] [--rank R]... [--jobs N] [--budget N] [--wait S] [--seed N] [--look N]\n"
    "                    [--forgiveness N] [--measure] [--write] [--practice] [--first-found] [--game PATH]\n                    [--assets DIR]\n"
    "                    [--lines DIR]\n"
    "       varnok-solve --tolerance [--cup C]... [--rank R]... [--sigma PX]... [--trials N] [--seed N]\n"
    "                    [--jobs N] [--practice] [--no-timing] [--floors FILE] [--lines DIR]\n"
    "  Searches a winning line for each game R (0..9) of arcade cup C (1; all ten games by default),\n"
    "  prints how forgiving each game is, and with --write stores the lines as runner scripts\n"
    "  (in tools/solve/lines, or --lines DIR).\n"
    "  --measure only prints how forgiving each game is.\n"
    "  --practice plays each game's practice run instead (20 throws, the practice target); its lines\n"
    "  are printed, and with --write stored in tools/solve/practice-lines.\n"
    "  --look N keeps trying N more drags after the first that adds a hit and takes the best of them.\n"
    "  Each drag found moves to the middle of its scoring region in length, direction and timing;\n"
    "  --first-found keeps the first drag that scores instead. An arcade line is stored with its\n"
    "  drags over again until the throw limit, as a person who misses throws again;\n"
    "  --fill does that to the stored lines of the games given, when they still win.\n"
    "  --tolerance plays each game's stored line N times (--trials, 60) with a person's imprecision:\n"
    "  both ends of each drag moved by Gaussian noise of PX per axis (--sigma, 10 25 50 by default),\n"
    "  the drag's duration by up to 20 % and its release by up to 50 ms; it prints the share of wins\n"
    "  per game and per cup (all nine cups by default), and with timing noise alone (not with\n"
    "  --no-timing). --floors FILE\n"
    "  (lines \"scene share\") makes it fail when a game wins less than its floor at σ = 25 px.\n";

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return argv[++i];
    };
    if (a == "--cup") o.cups.push_back(std::stoi(next()));
    else if (a == "--tolerance") o.tolerance = true;
    else if (a == "--sigma") o.sigmas.push_back(std::stod(next()));
    else if (a == "--trials") o.toleranceSettings.trials = std::stoi(next());
    else if (a == "--floors") o.floorsFile = next();
    else if (a == "--no-timing") o.timingColumn = false;
    else if (a == "--rank") o.ranks.push_back(std::stoi(next()));
    else if (a == "--jobs") o.search.jobs = std::stoi(next());
    else if (a == "--budget") o.search.budget = std::stoi(next());
    else if (a == "--wait") o.search.throwWait = std::stod(next());
    else if (a == "--look") o.search.lookFurther = std::stoi(next());
    else if (a == "--seed") o.search.seed = static_cast<unsigned>(std::stoul(next()));
    else if (a == "--forgiveness") o.forgivenessSamples = std::stoi(next());
    else if (a == "--write") o.write = true;
    else if (a == "--first-found") o.search.centre = false;
    else if (a == "--fill") o.fill = true;
    else if (a == "--practice") o.practice = true;
    else if (a == "--measure") o.measureOnly = true;
    else if (a == "--game") o.executable = next();
    else if (a == "--assets") o.gameArguments = {"--assets", next()};
    else if (a == "--lines") o.linesDir = next();
    else throw std::invalid_argument("unknown argument " + a);
  }
  if (o.ranks.empty())
    for (int r = 0; r < 10; ++r) o.ranks.push_back(r);
  for (int r : o.ranks)
    if (r < 0 || r > 9) throw std::invalid_argument("a rank is 0..9");
  if (o.cups.empty()) {
    o.cups.push_back(1);
    for (int c = 2; o.tolerance && c <= 9; ++c) o.cups.push_back(c);
  }
  for (int c : o.cups)
    if (c < 1 || c > 9) throw std::invalid_argument("a cup is 1..9");
  for (double s : o.sigmas)
    if (!(s >= 0 && s <= 500)) throw std::invalid_argument("--sigma takes 0 to 500 pixels");
  if (o.toleranceSettings.trials < 1) throw std::invalid_argument("--trials takes at least 1");
  if (o.linesDir.empty())
    o.linesDir = std::filesystem::path(VARNOK_SOURCE_DIR) / (o.practice ? "tools/solve/practice-lines" : "tools/solve/lines");
  return o;
}

std::filesystem::path linePath(const std::filesystem::path& dir, int scene) {
  std::ostringstream name;
  name << "scene-" << std::setw(2) << std::setfill('0') << scene << ".script";
  return dir / name.str();
}

// Solves one game; returns false when no line was found or the line does not replay to a win.
bool solveGame(const Options& o, const GameProcess& game, int rank) {
  GameAddress address{o.cup, rank, o.practice};
  ThrowSearch search(game, address, o.search);
  std::optional<GameFacts> facts = search.facts();
  if (!facts) return false;
  std::cerr << "solve: cup " << o.cup << " game " << rank + 1 << ": scene " << facts->scene << ", " << facts->target << " hits in "
            << facts->shootCount << " throws\n";
  double share = search.forgiveness(o.forgivenessSamples);
  if (o.measureOnly) {
    std::cout << "scene " << facts->scene << ": forgiving " << std::fixed << std::setprecision(2) << share << " ("
              << o.forgivenessSamples << " random first throws)\n";
    return true;
  }
  std::optional<std::vector<Throw>> line = search.solve(*facts);
  if (line && !o.practice) line = SolutionScript::withSpareThrows(*line, facts->shootCount);
  Outcome end = line ? search.replay(*line) : Outcome{};
  // A practice run is reached once the hits reach its target; it need not have ended.
  bool won = line && end.ran && (end.gameOver || o.practice) && end.score >= facts->target;
  std::cout << "scene " << facts->scene << (o.practice ? " practice" : "") << ": " << (won ? "won" : "NOT WON") << " in "
            << (line ? line->size() : 0) << " of " << facts->shootCount << " throws, " << end.score << '/'
            << facts->target << " hits; forgiving " << std::fixed << std::setprecision(2) << share << " ("
            << o.forgivenessSamples << " random first throws)\n";
  if (won && o.practice)
    for (const Throw& t : *line) std::cout << "  drag " << t.dx << ' ' << t.dy << ", wait " << t.wait << '\n';
  if (won && o.write) {
    std::filesystem::create_directories(o.linesDir);
    std::ostringstream note;
    note << "seed " << o.search.seed << ", ";
    if (o.practice)
      note << end.score << " of " << facts->target << " hits in " << line->size() << " throws";
    else
      note << std::fixed << std::setprecision(2) << share << " of random first throws score";
    std::ofstream(linePath(o.linesDir, facts->scene)) << SolutionScript::stored(address, facts->scene, *line, note.str());
  }
  return won;
}

// Pads a stored arcade line with its own drags up to the throw limit and stores it when it still wins.
bool fillLine(const Options& o, const GameProcess& game, int rank) {
  GameAddress address{o.cup, rank, false};
  ThrowSearch search(game, address, o.search);
  std::optional<GameFacts> facts = search.facts();
  if (!facts) return false;
  const std::filesystem::path path = linePath(o.linesDir, facts->scene);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::vector<Throw> stored = SolutionScript::parseThrows(text.str());
  const std::vector<Throw> filled = SolutionScript::withSpareThrows(stored, facts->shootCount);
  Outcome end = search.replay(filled);
  const bool won = !stored.empty() && end.ran && end.gameOver && end.score >= facts->target;
  std::cout << "scene " << facts->scene << ": " << stored.size() << " throws, filled to " << filled.size() << ": "
            << (won ? "won" : "NOT WON, kept as it was") << '\n';
  if (!won || !o.write) return won;
  // The stored note (seed, forgiveness) stays.
  const std::string note = text.str();
  const size_t noteStart = note.find("(seed");
  const size_t noteEnd = note.find(')', noteStart);
  std::ofstream(path) << SolutionScript::stored(address, facts->scene, filled,
                                               noteStart == std::string::npos ? "filled" : note.substr(noteStart + 1, noteEnd - noteStart - 1));
  return true;
}

int runTolerance(const Options& o, const GameProcess& game) {
  ToleranceOptions t;
  t.cups = o.cups;
  t.ranks = o.ranks;
  if (!o.sigmas.empty()) t.sigmas = o.sigmas;
  t.practice = o.practice;
  t.settings = o.toleranceSettings;
  t.settings.seed = o.search.seed;
  t.settings.jobs = o.search.jobs;
  t.linesDir = o.linesDir;
  t.floorsFile = o.floorsFile;
  t.timingColumn = o.timingColumn;
  try {
    return reportTolerance(t, game) == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << '\n';
    return 2;
  }
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    options = parse(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << '\n' << kUsage;
    return 2;
  }
  GameProcess game(options.executable, options.gameArguments);
  if (options.tolerance) return runTolerance(options, game);
  int failed = 0;
  for (int cup : options.cups) {
    options.cup = cup;
    for (int rank : options.ranks) failed += (options.fill ? fillLine(options, game, rank) : solveGame(options, game, rank)) ? 0 : 1;
  }
  return failed == 0 ? 0 : 1;
}
