/*
 * Spreads the scripts over a pool of threads that draw the next index from one shared counter, so
 * a thread with short runs takes more of them.
 */
#include "ParallelRuns.hpp"

#include <algorithm>
#include <atomic>
#include <thread>

namespace varnok::solve {

std::vector<RunResult> runAll(const GameProcess& game, const std::vector<std::string>& scripts,
                              int jobs) {
  // Full size from the start: each thread writes only the slots it drew.
  std::vector<RunResult> results(scripts.size());
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < scripts.size(); i = next++) results[i] = game.run(scripts[i]);
  };
  std::vector<std::thread> pool;
  const size_t threads = std::min(scripts.size(), static_cast<size_t>(std::max(1, jobs)));
  for (size_t j = 0; j < threads; ++j) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
  return results;
}

}  // namespace varnok::solve
