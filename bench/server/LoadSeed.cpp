// Seeding through the storage interface in one transaction: a few seconds of HTTP requests
// would otherwise go into building what the run then measures.
#include "LoadSeed.hpp"

#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/net/FormEncoding.hpp"
#include "platform/net/RequestSignature.hpp"
#include "settings/ServerSettings.hpp"
#include "storage/DatabaseUri.hpp"
#include "storage/OpenStorage.hpp"

namespace varnok::serverbench {
namespace {

using namespace varnok::server;

// The stored players and the bodies of writeBodies must agree on this form, and seedFreshDatabase
// looks for "load-0" by it.
std::string uuidOf(int i) { return "load-" + std::to_string(i); }

// Takes a duel through its whole course: a opens it, b joins, both seats get a result, and only
// then is it set to finished. Seat 0 wins with a first figure of 9 to 13 against 7.
void finishedDuel(Tx& tx, std::int64_t a, std::int64_t b, int i) {
  std::int64_t id = tx.insertDuel({i % 3, "1-12-23-34-45", DuelState::open, a, 0, 0, 0, 1});
  tx.joinDuel(id, b);
  tx.recordSeat(id, 0, {9 + i % 5, 20, 300}, SeatResult::won);
  tx.recordSeat(id, 1, {7, 20, 310}, SeatResult::lost);
  tx.setDuelState(id, DuelState::finished);
}

}  // namespace

void seedPlayers(Storage& storage, int players) {
  storage.write([&](Tx& tx) {
    std::vector<std::int64_t> ids;
    for (int i = 0; i < players; ++i) {
      std::string name = "Load" + std::to_string(i);
      ids.push_back(tx.insertPlayer({uuidOf(i), name, "load" + std::to_string(i), 1}));
      // The figures depend on the index alone, so every run seeds the same values.
      StatsDelta d;
      d.played = i % 40;
      d.wins = i % 17;
      d.cups = {i % 5, i % 3, i % 2, 0};
      d.points = i % 97;
      tx.addStats(ids.back(), d);
    }
    // Wraps round at the end: with 10 players, id(10) is player 0 again. Player i thus meets i + 1
    // in one finished duel and i - 1 in another. At least three players are needed for both sides
    // of every duel to differ.
    auto id = [&](int i) { return ids[static_cast<std::size_t>(i % players)]; };
    for (int i = 0; i < players; ++i) {
      tx.insertDuel({i % 3, "3-14-25-36-47", DuelState::open, id(i), 0, 0, 0, 1});
      finishedDuel(tx, id(i), id(i + 1), i);
      tx.insertDuel({3, "5-16-27-38-49", DuelState::invited, id(i + 2), id(i), 0, 0, 1});
    }
  });
}

std::string bodyFor(const std::string& uuid, const std::string& endpoint, const std::string& salt,
                    const std::string& signedValue, const FormFields& own) {
  // The key is computed over the endpoint too, so a body made for one endpoint does not carry the
  // key of another. The own fields enter the key only through signedValue.
  FormFields fields{{"uuid", uuid},       {"mobile", "AND"},
                    {"lang", "English"},  {"country", "GB"},
                    {"version", "9.9.9"}, {"key", requestKey(uuid, salt, signedValue, endpoint)}};
  fields.insert(fields.end(), own.begin(), own.end());
  return encodeForm(fields);
}

void seedFreshDatabase(const std::string& database, int players) {
  ServerSettings settings;
  settings.database = database;
  settings.threads = 1;
  std::unique_ptr<Storage> storage = openStorage(settings);
  bool seeded = false;
  // Only the first seeded player is looked up, so other data in the database goes unnoticed here.
  storage->read([&](Tx& tx) { seeded = tx.playerByUuid("load-0").has_value(); });
  if (seeded)
    throw std::runtime_error(describeDatabase(database) +
                             " holds a load run already; give an empty one");
  seedPlayers(*storage, players);
}

void writeBodies(const std::filesystem::path& file, const std::string& endpoint,
                 const std::string& salt, int players, const std::string& signedValue,
                 const FormFields& own) {
  std::ofstream out(file);
  for (int i = 0; i < players; ++i)
    out << bodyFor(uuidOf(i), endpoint, salt, signedValue, own) << '\n';
}

}  // namespace varnok::serverbench
