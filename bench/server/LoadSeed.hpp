// The players of the load run: many of them, each with an open duel, finished duels and an
// invitation, written straight into the storage, and the signed request bodies that ask for them.
#pragma once

#include <filesystem>
#include <string>

#include "platform/net/FormEncoding.hpp"
#include "storage/Storage.hpp"

namespace varnok::serverbench {

// Players "load-0" ... with one open duel, two finished duels and one invitation each.
void seedPlayers(server::Storage& storage, int players);

// Opens the database (an SQLite file or a postgresql:// URI) and seeds it; throws
// std::runtime_error when it holds a load run already.
void seedFreshDatabase(const std::string& database, int players);

// One form body a line, for every seeded player, signed for the endpoint with its own fields
// (none for the plain reads); signedValue is the text of the fields the endpoint signs.
void writeBodies(const std::filesystem::path& file, const std::string& endpoint,
                 const std::string& salt, int players, const std::string& signedValue = "",
                 const FormFields& own = {});

std::string bodyFor(const std::string& uuid, const std::string& endpoint, const std::string& salt,
                    const std::string& signedValue = "", const FormFields& own = {});

}  // namespace varnok::serverbench
