#include "storage/HomeRowCache.hpp"

namespace varnok::server {

void HomeRowCache::follow(std::int64_t dataVersion) {
  if (version_ == dataVersion) return;
  rows_.clear();
  version_ = dataVersion;
}

std::optional<PlayerAtHome> HomeRowCache::find(std::string_view uuid) const {
  auto it = rows_.find(uuid);
  if (it == rows_.end()) return std::nullopt;
  return *it->second;
}

void HomeRowCache::keep(const PlayerAtHome& row) {
  if (rows_.size() >= kMaxRows) rows_.clear();
  // The key views the stored row, so an older row of the uuid goes first, key and all.
  rows_.erase(row.player.uuid);
  auto copy = std::make_unique<PlayerAtHome>(row);
  std::string_view key = copy->player.uuid;
  rows_.emplace(key, std::move(copy));
}

}  // namespace varnok::server
