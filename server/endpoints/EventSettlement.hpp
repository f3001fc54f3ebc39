// Closing event periods: once a period's play has closed, its players get their final ranks, the
// winners (rank 1 with a score) an allstar cup and its points, and its unplayed games expire.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "settings/ServerSettings.hpp"
#include "storage/Storage.hpp"

namespace varnok::server {

class EventSettlement {
 public:
  EventSettlement(const ServerSettings& settings, Storage& storage);

  // Settles every period whose play closed by now and is not settled yet, in a transaction of
  // its own. Costs one atomic read when nothing fell due since the last call.
  void settleDue(std::int64_t now);

 private:
  void settleEvent(std::size_t index, std::int64_t now);

  const ServerSettings& settings_;
  Storage& storage_;
  std::mutex mutex_;
  std::vector<std::int64_t> settledThrough_;
  std::atomic<std::int64_t> nextCheck_{0};
};

}  // namespace varnok::server
