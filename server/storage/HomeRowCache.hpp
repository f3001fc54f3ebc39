// The home rows (a player with their waiting count) that one reading SQLite connection has read,
// kept while nothing is committed to the file. Every poll of the profile asks for one; while the
// players only look, the answer is this table instead of a lookup and a count in the database.
//
// The rows are only as good as the snapshot they came from, so the cache follows the connection's
// data version (PRAGMA data_version), which changes with every commit of any other connection on
// the file, in this process or another one: a new version forgets every row. A reading connection
// never commits itself, so an unchanged version means the database reads exactly as it did.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "storage/Records.hpp"

namespace varnok::server {

class HomeRowCache {
 public:
  // Rows kept at most; one more starts the table afresh. About 200 bytes each.
  static constexpr std::size_t kMaxRows = 16384;

  // The data version of the snapshot now open on the connection; a new one forgets every row.
  void follow(std::int64_t dataVersion);
  std::optional<PlayerAtHome> find(std::string_view uuid) const;
  void keep(const PlayerAtHome& row);
  std::size_t size() const { return rows_.size(); }

 private:
  std::optional<std::int64_t> version_;
  // Keyed by a view of the row's own uuid, so the uuid is stored once.
  std::unordered_map<std::string_view, std::unique_ptr<PlayerAtHome>> rows_;
};

}  // namespace varnok::server
