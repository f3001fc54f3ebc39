// varnok-solve: finds a winning line for the arcade games of a cup, measures how forgiving
// each is, and writes the lines that the replay test plays. Progress goes to stderr.
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.hpp"
#include "SceneTuner.hpp"
#include "SolutionScript.hpp"
#include "ThrowSearch.hpp"
#include "ToleranceReport.hpp"
#include "platform/cli/CommandLine.hpp"

using namespace varnok::solve;

namespace {

// Filled by parse and then read by every mode. Only cup changes afterwards: main sets it before
// each game, because solveGame and fillLine take the cup from here.
struct Options {
  int cup = 1;  // the cup being solved
  std::vector<int> cups;
  std::vector<int> ranks;
  bool tolerance = false;
  // Stays empty unless --sigma is given, so that each mode falls back on its own default levels.
  std::vector<double> sigmas;
  // The command line sets only the trials in here; runTolerance and runTune take the seed and jobs
  // from the search settings.
  ToleranceSettings toleranceSettings;
  std::filesystem::path floorsFile;
  bool timingColumn = true;
  SearchSettings search;
  int forgivenessSamples = 40;
  bool write = false;
  bool practice = false;
  bool measureOnly = false;
  bool fill = false;
  bool tune = false;
  std::vector<std::string> tries;
  bool keep = false;
  std::string assets;
  std::string executable = VARNOK_EXECUTABLE;
  std::vector<std::string> gameArguments;
  std::filesystem::path
      linesDir;  // tools/solve/lines, or tools/solve/practice-lines with --practice
};

constexpr const char* kDescription = "Searches a winning line for each game R (0..9) of arcade cup "
                                     "C (1; all ten games by default), prints how "
                                     "forgiving each game is, and with --write stores the lines as "
                                     "runner scripts (in tools/solve/lines, or --lines "
                                     "DIR). Each drag found moves to the middle of its scoring "
                                     "region in length, direction and timing, then to the "
                                     "drag of a grid about it (drags past the thrower's limit too) "
                                     "with the most scoring drags within a person's "
                                     "error (--spread); an arcade "
                                     "line is stored with its drags over again until the throw "
                                     "limit, as a person who misses throws again. "
                                     "--tolerance plays each game's stored line --trials times "
                                     "with a person's imprecision: both ends of each drag "
                                     "moved by Gaussian noise of --sigma px per axis (10 25 50 by "
                                     "default), the drag's duration by up to 20 % and its "
                                     "release by up to 50 ms, and prints the share of wins per "
                                     "game and per cup (all nine cups by default), and with "
                                     "timing noise alone (not with --no-timing).";

// The command line; the status to exit with when the program should not go on.
std::optional<int> parse(int argc, char** argv, Options& o) {
  varnok::cli::CommandLine line("varnok-solve", kDescription);
  CLI::App& app = line.app();
  std::string& assets = o.assets;
  app.add_option("--cup", o.cups, "Arcade cups to solve or measure (1..9)")
      ->check(CLI::Range(1, 9));
  app.add_option("--rank", o.ranks, "Games of the cup, 0..9 (all ten by default)")
      ->check(CLI::Range(0, 9));
  app.add_flag("--tolerance", o.tolerance,
               "Measure how often the stored lines win in a person's hands");
  app.add_option("--sigma", o.sigmas, "Drag-end noise in pixels per axis (repeatable)")
      ->check(CLI::Range(0.0, 500.0));
  app.add_option("--trials", o.toleranceSettings.trials, "Noisy plays per game (60)")
      ->check(CLI::Range(1, 100000));
  app.add_option("--floors", o.floorsFile,
                 "Fail when a game wins less than its floor (lines \"scene share\") at 25 px")
      ->check(CLI::ExistingFile);
  // A callback, because the option defaults to true and a plainly bound flag would set it to true
  // again.
  app.add_flag(
      "--no-timing", [&o](std::int64_t) { o.timingColumn = false; },
      "Leave out the timing-noise column");
  // Also the batch size of the search: nextThrow takes the best drag of the whole batch in which
  // the first hit appears, so another number of jobs can lead to another line. The tolerance
  // figures do not change with it.
  app.add_option("--jobs", o.search.jobs, "Game processes at once")->check(CLI::Range(1, 256));
  app.add_option("--budget", o.search.budget, "Drags tried per throw at most")
      ->check(CLI::Range(1, 1000000));
  app.add_option("--wait", o.search.throwWait, "Seconds to wait after each throw")
      ->check(CLI::Range(0.0, 600.0));
  // Whole batches are run, so the number is rounded up: with 4 jobs, a first hit in the first
  // batch and --look 5, the search stops at candidate 9, but the batch starting at 8 still runs to
  // 12, which makes 8 further drags.
  app.add_option("--look", o.search.lookFurther,
                 "Drags tried after the first that adds a hit, the best kept")
      ->check(CLI::Range(0, 100000));
  app.add_option("--seed", o.search.seed, "Seed of the search and of the noise");
  app.add_option("--forgiveness", o.forgivenessSamples, "Samples of the forgiveness measure")
      ->check(CLI::Range(1, 100000));
  app.add_flag("--write", o.write,
               "Store the lines found in the sources (tools/solve/lines, or --lines DIR)");
  app.add_option("--spread", o.search.spread,
                 "Each drag moves to the one of a grid about it with most hits within this error, "
                 "px (35; 0: not)")
      ->check(CLI::Range(0.0, 500.0));
  // Turns off the --spread step as well, since both happen in centredThrow, which solve then does
  // not call.
  app.add_flag(
      "--first-found", [&o](std::int64_t) { o.search.centre = false; },
      "Keep the first drag that scores");
  app.add_flag("--fill", o.fill,
               "Repeat the stored lines' drags up to the throw limit, where they still win");
  app.add_flag(
      "--tune", o.tune,
      "Try changes to the scene of one game (--try), each solved and measured at --sigma (25)");
  // Each --try takes exactly one value, so several changes to compare need the option repeated.
  app.add_option(
         "--try", o.tries,
         "Changes for --tune: \"Object/Child.key.0=VALUE; ...\" (+= and *= too); \"\": none")
      ->allow_extra_args(false);
  app.add_flag("--keep", o.keep,
               "With --tune, write the best try into the scene file and store its line");
  app.add_flag("--practice", o.practice,
               "Each game's practice run instead (20 throws, the practice target)");
  app.add_flag("--measure", o.measureOnly, "Only print how forgiving each game is");
  app.add_option("--game", o.executable, "The game executable")->check(CLI::ExistingFile);
  app.add_option("--assets", assets, "The game's assets")->check(CLI::ExistingDirectory);
  app.add_option("--lines", o.linesDir, "Folder of the stored lines");
  // The defaults below are filled in after parsing, because an empty list or path is how an option
  // left out is recognised, and the lines folder depends on --practice.
  if (std::optional<int> status = line.parse(argc, argv)) return status;
  if (!assets.empty()) o.gameArguments = {"--assets", assets};
  if (o.ranks.empty())
    for (int r = 0; r < 10; ++r) o.ranks.push_back(r);
  if (o.cups.empty()) {
    o.cups.push_back(1);
    // The loop runs only with --tolerance, so every other mode gets cup 1 alone when no --cup is
    // given.
    for (int c = 2; o.tolerance && c <= 9; ++c) o.cups.push_back(c);
  }
  if (o.linesDir.empty())
    o.linesDir = std::filesystem::path(VARNOK_SOURCE_DIR) /
                 (o.practice ? "tools/solve/practice-lines" : "tools/solve/lines");
  return std::nullopt;
}

// The width of 2 is a minimum: scene 7 gives scene-07.script, scene 112 would give
// scene-112.script. lineFile in ToleranceReport.cpp looks for the same names.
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
  std::cerr << "solve: cup " << o.cup << " game " << rank + 1 << ": scene " << facts->scene << ", "
            << facts->target << " hits in " << facts->shootCount << " throws\n";
  // Runs before solve and draws from the same seed counter: with seed 1 and 40 samples it uses
  // seeds 1 to 40, and the first random drag of solve starts from 41. Changing the sample count or
  // the order of the two calls can therefore change the line found.
  double share = search.forgiveness(o.forgivenessSamples);
  // Measuring alone counts as success whatever the share, so the exit status tells only whether
  // the game's facts could be read.
  if (o.measureOnly) {
    std::cout << "scene " << facts->scene << ": forgiving " << std::fixed << std::setprecision(2)
              << share << " (" << o.forgivenessSamples << " random first throws)\n";
    return true;
  }
  std::optional<std::vector<Throw>> line = search.solve(*facts);
  // A practice line is left at the throws it needed, since the tolerance report counts its throws
  // to spare as 20 less the stored length; padding would use them up.
  if (line && !o.practice) line = SolutionScript::withSpareThrows(*line, facts->shootCount);
  // The line is judged by a new replay, padding included, and not by the score solve reached.
  // Without a line the empty Outcome has ran false, so won is true only when there is a line,
  // which the dereferences below rely on.
  Outcome end = line ? search.replay(*line) : Outcome{};
  // A practice run is reached once the hits reach its target; it need not have ended.
  bool won = line && end.ran && (end.gameOver || o.practice) && end.score >= facts->target;
  std::cout << "scene " << facts->scene << (o.practice ? " practice" : "") << ": "
            << (won ? "won" : "NOT WON") << " in " << (line ? line->size() : 0) << " of "
            << facts->shootCount << " throws, " << end.score << '/' << facts->target
            << " hits; forgiving " << std::fixed << std::setprecision(2) << share << " ("
            << o.forgivenessSamples << " random first throws)\n";
  if (won && o.practice)
    for (const Throw& t : *line)
      std::cout << "  drag " << t.dx << ' ' << t.dy << ", wait " << t.wait << '\n';
  if (won && o.write) {
    std::filesystem::create_directories(o.linesDir);
    std::ostringstream note;
    // The note has to begin with "seed" and hold no closing parenthesis: fillLine later finds it
    // by "(seed" and cuts it at the first ")".
    note << "seed " << o.search.seed << ", ";
    if (o.practice)
      note << end.score << " of " << facts->target << " hits in " << line->size() << " throws";
    else note << std::fixed << std::setprecision(2) << share << " of random first throws score";
    // Opening the file empties it, so an earlier line of this scene is replaced; only a line that
    // has just won gets this far.
    std::ofstream(linePath(o.linesDir, facts->scene))
        << SolutionScript::stored(address, facts->scene, *line, note.str());
  }
  return won;
}

// Pads a stored arcade line with its own drags up to the throw limit and stores it when it still
// wins.
bool fillLine(const Options& o, const GameProcess& game, int rank) {
  GameAddress address{o.cup, rank, false};
  ThrowSearch search(game, address, o.search);
  std::optional<GameFacts> facts = search.facts();
  if (!facts) return false;
  const std::filesystem::path path = linePath(o.linesDir, facts->scene);
  std::ifstream in(path);
  std::stringstream text;
  // A file that could not be opened leaves the text empty. With no stored throws the result below
  // is not a win, so nothing is written for that scene.
  text << in.rdbuf();
  const std::vector<Throw> stored = SolutionScript::parseThrows(text.str());
  const std::vector<Throw> filled = SolutionScript::withSpareThrows(stored, facts->shootCount);
  Outcome end = search.replay(filled);
  const bool won = !stored.empty() && end.ran && end.gameOver && end.score >= facts->target;
  std::cout << "scene " << facts->scene << ": " << stored.size() << " throws, filled to "
            << filled.size() << ": " << (won ? "won" : "NOT WON, kept as it was") << '\n';
  // Without --write this is a dry run: the result is printed and returned, and the file stays as
  // it is.
  if (!won || !o.write) return won;
  // The stored note (seed, forgiveness) stays.
  const std::string note = text.str();
  // Takes the text between the parentheses: for "(seed 1)" starting at 10, the end is at 17, and 6
  // characters from 11 give "seed 1". A file without such a note gets "filled" instead.
  const size_t noteStart = note.find("(seed");
  const size_t noteEnd = note.find(')', noteStart);
  // Opening the path for writing empties the file, so its text had to be read in full before this
  // point.
  std::ofstream(path) << SolutionScript::stored(
      address, facts->scene, filled,
      noteStart == std::string::npos ? "filled"
                                     : note.substr(noteStart + 1, noteEnd - noteStart - 1));
  return true;
}

// Returns 2 for wrong options or an exception, otherwise the status of tuneScene. The address is
// always that of the arcade game, not of its practice run.
int runTune(const Options& o) {
  // parse has already filled in all ten ranks when --rank is missing, so leaving it out fails
  // here, while a missing --cup has become cup 1.
  if (o.cups.size() != 1 || o.ranks.size() != 1 || o.tries.empty()) {
    std::cerr << "error: --tune takes one --cup, one --rank and at least one --try\n";
    return 2;
  }
  TuneOptions t;
  t.address = GameAddress{o.cups.front(), o.ranks.front(), false};
  t.search = o.search;
  t.tolerance = o.toleranceSettings;
  t.tolerance.seed = o.search.seed;
  t.tolerance.jobs = o.search.jobs;
  // Tuning measures at one noise level, so only the first --sigma counts.
  if (!o.sigmas.empty()) t.sigma = o.sigmas.front();
  t.tries = o.tries;
  t.keep = o.keep;
  t.executable = o.executable;
  // Without --assets, tuning works on the assets folder of the source tree.
  t.assetsDir = o.assets.empty() ? std::filesystem::path(VARNOK_SOURCE_DIR) / "assets"
                                 : std::filesystem::path(o.assets);
  t.linesDir = o.linesDir;
  try {
    return tuneScene(t);
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << '\n';
    return 2;
  }
}

// Returns 0 when every game passed, 1 when some game failed, and 2 when the report threw, as it
// does for a floors file it cannot read.
int runTolerance(const Options& o, const GameProcess& game) {
  ToleranceOptions t;
  t.cups = o.cups;
  t.ranks = o.ranks;
  // Without --sigma the levels set in ToleranceOptions stay: 10, 25 and 50.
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

// Tolerance goes before tuning when both flags are given, and --fill matters only when neither is.
// A failed game does not stop the others; it only turns the final status into 1.
int main(int argc, char** argv) {
  Options options;
  if (std::optional<int> status = parse(argc, argv, options)) return *status;
  // ThrowSearch and ToleranceMeasure keep a reference to this object, so it has to outlive them.
  GameProcess game(options.executable, options.gameArguments);
  if (options.tolerance) return runTolerance(options, game);
  if (options.tune) return runTune(options);
  int failed = 0;
  for (int cup : options.cups) {
    options.cup = cup;
    for (int rank : options.ranks)
      failed +=
          (options.fill ? fillLine(options, game, rank) : solveGame(options, game, rank)) ? 0 : 1;
  }
  return failed == 0 ? 0 : 1;
}
