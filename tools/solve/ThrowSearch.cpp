// Trials run as separate game processes, `jobs` at a time; a batch is judged in its own order,
// so the line found does not depend on which process finished first.
#include "ThrowSearch.hpp"

#include <algorithm>
#include <atomic>
#include <iostream>
#include <random>
#include <thread>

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
  if (!games || !games->is_array() || games->size() <= static_cast<size_t>(address_.rank)) {
    std::cerr << "solve: the dump holds no run with game " << address_.rank + 1 << '\n';
    return std::nullopt;
  }
  const nlohmann::json& row = (*games)[static_cast<size_t>(address_.rank)];
  return GameFacts{row.value("gameSceneNumber", 0), row.value("shootCount", 0), row.value("target", 0)};
}

Throw ThrowSearch::randomThrow() {
  std::mt19937 random(state_++);
  // Wider than the thrower uses on both sides, so clamped drags are tried too.
  std::uniform_int_distribution<int> side(-650, 550);
  std::uniform_int_distribution<int> up(105, 1050);
  return Throw{side(random), up(random), settings_.throwWait};
}

Outcome ThrowSearch::tryLine(const std::vector<Throw>& throws) {
  RunResult run = game_.run(SolutionScript::play(address_, throws, false, false) + "dump\n");
  if (run.exitStatus != 0 || run.dumps.empty()) return {};
  return outcomeOf(run.dumps.back());
}

std::vector<Outcome> ThrowSearch::tryAll(const std::vector<std::vector<Throw>>& lines) {
  std::vector<Outcome> outcomes(lines.size());
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < lines.size(); i = next++) outcomes[i] = tryLine(lines[i]);
  };
  std::vector<std::thread> pool;
  for (int j = 0; j < std::max(1, settings_.jobs); ++j) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
  return outcomes;
}

std::optional<std::vector<Throw>> ThrowSearch::solve(const GameFacts& facts) {
  std::vector<Throw> line;
  std::vector<Throw> scoredBefore;  // most recent first
  int score = 0;
  while (score < facts.target && static_cast<int>(line.size()) < facts.shootCount) {
    std::vector<Throw> candidates = scoredBefore;
    while (static_cast<int>(candidates.size()) < settings_.budget) candidates.push_back(randomThrow());

    std::optional<Throw> chosen;
    int bestScore = score;
    for (size_t start = 0; start < candidates.size() && !chosen; start += static_cast<size_t>(settings_.jobs)) {
      size_t end = std::min(candidates.size(), start + static_cast<size_t>(settings_.jobs));
      std::vector<std::vector<Throw>> batch;
      for (size_t i = start; i < end; ++i) {
        batch.push_back(line);
        batch.back().push_back(candidates[i]);
      }
      std::vector<Outcome> outcomes = tryAll(batch);
      for (size_t i = 0; i < outcomes.size(); ++i) {
        if (outcomes[i].ran && outcomes[i].score > bestScore) {
          bestScore = outcomes[i].score;
          chosen = candidates[start + i];
        }
      }
    }
    if (!chosen) {
      std::cerr << "solve: no drag among " << candidates.size() << " adds a hit at throw " << line.size() + 1
                << " (" << score << " of " << facts.target << " hits)\n";
      return std::nullopt;
    }
    line.push_back(*chosen);
    std::erase_if(scoredBefore, [&](const Throw& t) { return t.dx == chosen->dx && t.dy == chosen->dy; });
    scoredBefore.insert(scoredBefore.begin(), *chosen);
    score = bestScore;
    std::cerr << "solve: throw " << line.size() << " drag (" << chosen->dx << ", " << chosen->dy << ") -> " << score
              << " of " << facts.target << " hits\n";
  }
  if (score < facts.target) return std::nullopt;
  return line;
}

double ThrowSearch::forgiveness(int samples) {
  if (samples <= 0) return 0;
  std::vector<std::vector<Throw>> lines;
  for (int i = 0; i < samples; ++i) lines.push_back({randomThrow()});
  std::vector<Outcome> outcomes = tryAll(lines);
  long scored = std::count_if(outcomes.begin(), outcomes.end(), [](const Outcome& o) { return o.ran && o.score > 0; });
  return static_cast<double>(scored) / samples;
}

Outcome ThrowSearch::replay(const std::vector<Throw>& throws) {
  RunResult run = game_.run(SolutionScript::play(address_, throws, false, true));
  if (run.exitStatus != 0 || run.dumps.empty()) return {};
  return outcomeOf(run.dumps.back());
}

}  // namespace varnok::solve
