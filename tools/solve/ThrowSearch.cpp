// Trials run as separate game processes, `jobs` at a time; a batch is judged in its own order,
// so the line found does not depend on which process finished first.
#include "ThrowSearch.hpp"

#include "ParallelRuns.hpp"
#include "ThrowCentring.hpp"
#include "ThrowNeighbourhood.hpp"

#include <algorithm>
#include <iostream>
#include <random>

namespace varnok::solve {

Outcome outcomeOf(const nlohmann::json& dump) {
  Outcome o;
  o.ran = true;
  o.score = dump.value("/board/score"_json_pointer, 0);
  o.gameOver = dump.value("/flags/isGameOver"_json_pointer, false);
  return o;
}

ThrowSearch::ThrowSearch(const GameProcess& game, GameAddress address, SearchSettings settings)
    : game_(game), address_(address), settings_(settings), state_(settings.seed) {}

std::optional<GameFacts> ThrowSearch::facts() {
  RunResult run = game_.run(SolutionScript::opening(address_) + "dump\n");
  if (run.exitStatus != 0 || run.dumps.empty()) {
    std::cerr << "solve: the game did not open:\n" << run.errors;
    return std::nullopt;
  }
  const nlohmann::json& dump = run.dumps.back();
  const nlohmann::json* games = dump.contains("run") ? &dump["run"]["gameList"] : nullptr;
  // A practice run holds only the one game.
  const size_t rowAt = address_.practice ? 0 : static_cast<size_t>(address_.rank);
  if (!games || !games->is_array() || games->size() <= rowAt) {
    std::cerr << "solve: the dump holds no run with game " << address_.rank + 1 << '\n';
    return std::nullopt;
  }
  const nlohmann::json& row = (*games)[rowAt];
  return GameFacts{row.value("gameSceneNumber", 0), row.value("shootCount", 0),
                   row.value("target", 0)};
}

Throw ThrowSearch::randomThrow() {
  std::mt19937 random(state_++);
  // Wider than the thrower uses on both sides, so clamped drags are tried too.
  std::uniform_int_distribution<int> side(-650, 550);
  std::uniform_int_distribution<int> up(105, 1050);
  return Throw{side(random), up(random), settings_.throwWait};
}

Throw ThrowSearch::plausibleThrow() {
  std::mt19937 random(state_++);
  // What a player aiming roughly at the middle of the screen drags: a hand's width either way.
  std::uniform_int_distribution<int> side(-250, 250);
  std::uniform_int_distribution<int> up(150, 800);
  return Throw{side(random), up(random), settings_.throwWait};
}

Outcome ThrowSearch::tryLine(const std::vector<Throw>& throws) {
  RunResult run = game_.run(SolutionScript::play(address_, throws, false, false) + "dump\n");
  if (run.exitStatus != 0 || run.dumps.empty()) return {};
  return outcomeOf(run.dumps.back());
}

std::vector<Outcome> ThrowSearch::tryAll(const std::vector<std::vector<Throw>>& lines) {
  std::vector<std::string> scripts;
  for (const std::vector<Throw>& line : lines)
    scripts.push_back(SolutionScript::play(address_, line, false, false) + "dump\n");
  std::vector<Outcome> outcomes;
  for (const RunResult& run : runAll(game_, scripts, settings_.jobs))
    outcomes.push_back(run.exitStatus != 0 || run.dumps.empty() ? Outcome{}
                                                                : outcomeOf(run.dumps.back()));
  return outcomes;
}

// Drags that scored come first, then their mirror images (targets often stand in pairs
// left and right), then small nudges of each, since a filled target is usually beside a free one.
std::vector<Throw> ThrowSearch::neighboursOf(const std::vector<Throw>& scored) const {
  std::vector<Throw> out = scored;
  for (const Throw& t : scored) out.push_back({-t.dx, t.dy, t.wait});
  for (const Throw& t : scored)
    for (int ddx : {-40, 40, 0})
      for (int ddy : {-30, 30, 0})
        if (ddx || ddy) out.push_back({t.dx + ddx, std::max(105, t.dy + ddy), t.wait});
  return out;
}

// Straight drags first, then wider and wider to both sides, each over the whole upward range and
// on past the thrower's limit (1000 px up), where every length throws as hard as the limit: many
// targets stand on the centre line, and a narrow band of drag lengths is easy to miss at random.
std::vector<Throw> ThrowSearch::gridThrows() const {
  constexpr int kPastTheLimit = 1200;
  std::vector<int> lengths;
  for (int dy = 110; dy <= 1000; dy += 15) lengths.push_back(dy);
  lengths.push_back(kPastTheLimit);
  std::vector<Throw> out;
  for (int side : {0, 60, 120, 200, 300}) {
    for (int dy : lengths) {
      out.push_back({side, dy, settings_.throwWait});
      if (side) out.push_back({-side, dy, settings_.throwWait});
    }
  }
  return out;
}

// The best drag (earliest among equals) of the candidates up to the first batch holding one
// that beats `score`, and `lookFurther` candidates beyond that batch: games that count many
// objects per throw are won sooner by the drag that knocks the most.
std::optional<std::pair<Throw, int>> ThrowSearch::nextThrow(const std::vector<Throw>& line,
                                                            const std::vector<Throw>& candidates,
                                                            int score) {
  auto jobs = static_cast<size_t>(std::max(1, settings_.jobs));
  std::optional<std::pair<Throw, int>> best;
  size_t stopAt = candidates.size();
  for (size_t start = 0; start < std::min(stopAt, candidates.size()); start += jobs) {
    size_t end = std::min(candidates.size(), start + jobs);
    std::vector<std::vector<Throw>> batch;
    for (size_t i = start; i < end; ++i) {
      batch.push_back(line);
      batch.back().push_back(candidates[i]);
    }
    std::vector<Outcome> outcomes = tryAll(batch);
    const bool firstFind = !best;
    for (size_t i = 0; i < outcomes.size(); ++i)
      if (outcomes[i].ran && outcomes[i].score > (best ? best->second : score))
        best = std::pair{candidates[start + i], outcomes[i].score};
    if (best && firstFind) stopAt = end + static_cast<size_t>(std::max(0, settings_.lookFurther));
  }
  return best;
}

std::vector<Throw> ThrowSearch::candidatesAfter(const std::vector<Throw>& scoredBefore,
                                                double wait) {
  std::vector<Throw> candidates = neighboursOf(scoredBefore);
  for (const Throw& t : gridThrows()) candidates.push_back(t);
  while (static_cast<int>(candidates.size()) < settings_.budget)
    candidates.push_back(randomThrow());
  for (Throw& t : candidates) t.wait = wait;
  return candidates;
}

// The middle of the region of drags that, thrown after `line`, reach at least `score` hits, then
// the drag about it whose neighbourhood holds the most such drags.
Throw ThrowSearch::centredThrow(const std::vector<Throw>& line, const Throw& found, int score) {
  ScoresTest scores = [&](const std::vector<Throw>& candidates) {
    std::vector<std::vector<Throw>> lines;
    for (const Throw& c : candidates) {
      lines.push_back(line);
      lines.back().push_back(c);
    }
    std::vector<bool> answers;
    for (const Outcome& o : tryAll(lines)) answers.push_back(o.ran && o.score >= score);
    return answers;
  };
  Throw centred = ThrowCentring(scores).centred(found);
  if (settings_.spread > 0) {
    NeighbourhoodSettings around;
    around.spread = settings_.spread;
    centred = ThrowNeighbourhood(scores, around).widest(centred);
  }
  // Centring walks one axis at a time; should the middle it lands on not score after all, the
  // drag found stays.
  std::vector<Throw> check = line;
  check.push_back(centred);
  Outcome o = tryLine(check);
  return o.ran && o.score >= score ? centred : found;
}

std::optional<std::vector<Throw>> ThrowSearch::solve(const GameFacts& facts) {
  std::vector<Throw> line;
  std::vector<Throw> scoredBefore;  // most recent first
  int score = 0;
  while (score < facts.target && static_cast<int>(line.size()) < facts.shootCount) {
    // Targets that count a ball only once it lies still need a longer look before the next throw.
    auto found = nextThrow(line, candidatesAfter(scoredBefore, settings_.throwWait), score);
    if (!found)
      found = nextThrow(line, candidatesAfter(scoredBefore, settings_.throwWait * 2), score);
    if (!found) {
      std::cerr << "solve: no drag adds a hit at throw " << line.size() + 1 << " (" << score
                << " of " << facts.target << " hits)\n";
      return std::nullopt;
    }
    const Throw chosen =
        settings_.centre ? centredThrow(line, found->first, found->second) : found->first;
    line.push_back(chosen);
    std::erase_if(scoredBefore,
                  [&](const Throw& t) { return t.dx == chosen.dx && t.dy == chosen.dy; });
    scoredBefore.insert(scoredBefore.begin(), chosen);
    score = found->second;
    std::cerr << "solve: throw " << line.size() << " drag (" << chosen.dx << ", " << chosen.dy
              << "), lead " << chosen.lead << " s, wait " << chosen.wait << " s -> " << score
              << " of " << facts.target << " hits\n";
  }
  if (score < facts.target) return std::nullopt;
  return line;
}

double ThrowSearch::forgiveness(int samples) {
  if (samples <= 0) return 0;
  std::vector<std::vector<Throw>> lines;
  for (int i = 0; i < samples; ++i) lines.push_back({plausibleThrow()});
  std::vector<Outcome> outcomes = tryAll(lines);
  long scored = std::count_if(outcomes.begin(), outcomes.end(),
                              [](const Outcome& o) { return o.ran && o.score > 0; });
  return static_cast<double>(scored) / samples;
}

Outcome ThrowSearch::replay(const std::vector<Throw>& throws) {
  RunResult run = game_.run(SolutionScript::play(address_, throws, false, true));
  if (run.exitStatus != 0 || run.dumps.empty()) return {};
  return outcomeOf(run.dumps.back());
}

}  // namespace varnok::solve
