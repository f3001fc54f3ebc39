// What every endpoint handler works with: the settings, the storage, the clock and the random
// source, and for one call the request, its transaction, the calling player and the time.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <random>

#include "frame/Request.hpp"
#include "settings/ServerSettings.hpp"
#include "storage/Storage.hpp"

namespace varnok::server {

// Seconds since 1970; tests move it by hand to roll event periods over.
using Clock = std::function<std::int64_t()>;
Clock systemClock();

// One random engine for the whole server, used under its lock.
class SharedRandom {
 public:
  explicit SharedRandom(std::uint64_t seed) : engine_(seed) {}
  template <typename F>
  auto with(F&& use) {
    std::lock_guard lock(mutex_);
    return use(engine_);
  }

 private:
  std::mutex mutex_;
  std::mt19937_64 engine_;
};

struct ServerContext {
  const ServerSettings& settings;
  Storage& storage;
  Clock clock;
  SharedRandom& random;
};

struct Call {
  const Request& request;
  Tx& tx;
  const Player& me;
  ServerContext& context;
  std::int64_t now;
  // The duels waiting for the caller, when the player's lookup counted them (Access::home).
  std::optional<int> waiting;
};

}  // namespace varnok::server
