// The search for a winning line: throw by throw, the first drag that adds a hit is found (drags
// that scored before and their neighbours first, then a grid, then seeded random ones), moved to
// the middle of its scoring region and then to the drag of a grid about it whose neighbourhood
// scores most, every trial replayed from a fresh start of the game because a game scene is
// deterministic from its opening.
#pragma once

#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "GameProcess.hpp"
#include "SolutionScript.hpp"

namespace varnok::solve {

struct GameFacts {
  int scene = 0;
  int shootCount = 0;
  int target = 0;
};

struct SearchSettings {
  int jobs = 4;          // games run side by side
  int budget = 900;      // drags tried per throw before giving up (the grid alone is 549)
  double throwWait = 2;  // real seconds after each drag
  unsigned seed = 1;
  int lookFurther = 0;  // drags still tried after the first one that adds a hit, for a better one
  bool centre = true;   // move each drag found to the middle of its scoring region
  double spread =
      35;  // then to the grid drag with most hits within this error (px per axis); 0: not
};

// What one trial left behind: the hits counted, and whether the game had ended.
struct Outcome {
  bool ran = false;
  int score = 0;
  bool gameOver = false;
};

class ThrowSearch {
 public:
  ThrowSearch(const GameProcess& game, GameAddress address, SearchSettings settings);

  // The catalogue row of the game, read from the run the game itself builds.
  std::optional<GameFacts> facts();
  // A line that reaches the target within the throw limit, if the budget finds one.
  std::optional<std::vector<Throw>> solve(const GameFacts& facts);
  // The share of `samples` random plausible first throws (a player's rough aim) that score.
  double forgiveness(int samples);
  // Plays `throws` to the end: the last dump's hits, and whether the game is over.
  Outcome replay(const std::vector<Throw>& throws);

 private:
  std::optional<std::pair<Throw, int>> nextThrow(const std::vector<Throw>& line,
                                                 const std::vector<Throw>& candidates, int score);
  std::vector<Throw> candidatesAfter(const std::vector<Throw>& scoredBefore, double wait);
  Throw centredThrow(const std::vector<Throw>& line, const Throw& found, int score);
  Outcome tryLine(const std::vector<Throw>& throws);
  std::vector<Outcome> tryAll(const std::vector<std::vector<Throw>>& lines);
  Throw randomThrow();
  Throw plausibleThrow();
  std::vector<Throw> neighboursOf(const std::vector<Throw>& scored) const;
  std::vector<Throw> gridThrows() const;

  const GameProcess& game_;
  GameAddress address_;
  SearchSettings settings_;
  unsigned state_;
};

// Reads hits and the game-over flag from one dump line.
Outcome outcomeOf(const nlohmann::json& dump);

}  // namespace varnok::solve
