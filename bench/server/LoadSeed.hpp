// The players of the load run: many of them, each with an open duel, finished duels and an
// invitation, written straight into the storage, and the signed request bodies that ask for them.
#pragma once

#include <filesystem>
#include <string>

#include "storage/Storage.hpp"

namespace varnok::serverbench {

// Players "load-0" ... with one open duel, two finished duels and one invitation each.
void seedPlayers(server::Storage& storage, int players);

// One form body a line, for every seeded player, signed for the endpoint (no own fields).
void writeBodies(const std::filesystem::path& file, const std::string& endpoint, const std::string& salt, int players);

std::string bodyFor(const std::string& uuid, const std::string& endpoint, const std::string& salt);

}  // namespace varnok::serverbench
