// Creating players. A generated name is only ever taken by chance, so a few draws find a free
// one; when the six-digit names run short, longer ones are drawn.
#include "endpoints/Accounts.hpp"

#include "rules/Usernames.hpp"

namespace varnok::server {
namespace {

std::string freeGeneratedName(Tx& tx, SharedRandom& random) {
  for (int attempt = 0; attempt < 64; ++attempt) {
    int digits = attempt < 32 ? 6 : 9;
    std::string name =
        random.with([digits](std::mt19937_64& r) { return generatedUsername(r, digits); });
    if (!tx.playerByNameKey(nameKey(name))) return name;
  }
  throw StorageError("no free generated username found");
}

}  // namespace

Player ensurePlayer(Tx& tx, std::string_view uuid, std::int64_t now, SharedRandom& random) {
  if (auto known = tx.playerByUuid(uuid)) return *known;
  std::string name = freeGeneratedName(tx, random);
  tx.insertPlayer({std::string(uuid), name, nameKey(name), now});
  return *tx.playerByUuid(uuid);
}

}  // namespace varnok::server
