// A winning line as a runner script: start the cup's arcade run, move the cursor to the game,
// open it, then one drag and one wait per throw, and a dump once the end panel is up.
#pragma once

#include <string>
#include <vector>

namespace varnok::solve {

// One throw: a drag from (x, y) by (dx, dy) canvas pixels lasting `seconds`, then `wait` real
// seconds. `lead` moves the drag later (or earlier, when negative) against the wait before it: the
// opening's wait for the first ball, or the wait of the throw before.
struct Throw {
  int dx = 0;
  int dy = 0;
  double wait = 2;
  double seconds = 0.1;
  double lead = 0;
};

struct GameAddress {
  int cup = 1;   // 1..9; a cup after the first opens once the store says the cups before it are won
  int rank = 0;  // 0..9
  bool practice =
      false;  // the game's practice run (20 throws, the practice target) instead of the cup

  int catalogueIndex() const { return (cup - 1) * 10 + rank; }
};

class SolutionScript {
 public:
  static constexpr int kDragX = 540;
  static constexpr int kDragY = 360;
  static constexpr double kDragSeconds = 0.1;
  // Real seconds from opening the game to the first ball: the arcade start delay is 6 s of game
  // time.
  static constexpr double kFirstBallWait = 3.2;
  // The same for a practice run, whose start delay is 2 s of game time.
  static constexpr double kPracticeFirstBallWait = 1.5;
  // Real seconds after the last throw: the end panel shows 8 s of game time after a winning last
  // throw.
  static constexpr double kEndWait = 4.5;

  // Opening the game only, its wait for the first ball moved by `firstLead` seconds. For a later
  // cup it starts with the store line (see storeLine).
  static std::string opening(GameAddress game, double firstLead = 0);
  // The preference store a game's opening needs, as a script comment "# prefs {...}", or "".
  static std::string storeLine(GameAddress game);
  // The store a script asks for in its "# prefs" comment, as JSON text ("" when none).
  static std::string storeOf(const std::string& script);
  // The opening, the throws (a dump after each when `dumpEachThrow`), and the closing wait and
  // dump.
  static std::string play(GameAddress game, const std::vector<Throw>& throws, bool dumpEachThrow,
                          bool closing);
  // The stored form: a comment header, then play() with its closing wait and dump.
  static std::string stored(GameAddress game, int scene, const std::vector<Throw>& throws,
                            const std::string& note);
  // `line` followed by its own drags over again, in order, until the throw limit: a person who
  // misses throws again at what is left, and once the target is reached the game takes no more.
  static std::vector<Throw> withSpareThrows(const std::vector<Throw>& line, int throwLimit);
  // Reads the throws back from a script: each drag with the wait that follows it, and the first
  // throw's lead from the opening's last wait.
  static std::vector<Throw> parseThrows(const std::string& script);
};

}  // namespace varnok::solve
