// Players and their friend lists in PostgreSQL: lookups by device id, user id and folded name,
// creation, renames, avatars, duel statistics, name search, the five leaderboards and friends.
// The statements and the row reading are both backends' (PlayerRows.hpp).
#include "storage/PgTx.hpp"
#include "storage/PlayerRows.hpp"

namespace varnok::server {
namespace {

// A writer takes the player's lock (held to the end of the transaction) and reads the row after
// it, in one call (schema step 2). The lock is the device id's, so it also covers a player who
// does not exist yet: taking the row's lock instead, a request that found no row to lock could
// still read the row that another request committed a moment later, and go on unlocked.
constexpr auto kPgPlayerForUpdate =
    sql::statement("SELECT ", sql::kPlayerList, " FROM player_for_update(?1) p");
// strpos() rather than LIKE: a '%' or '_' in the search text is an ordinary character.
constexpr auto kPgSearchPlayers = sql::statement(
    "SELECT ", sql::kPlayerList,
    " FROM players p WHERE strpos(p.name_key, ?1) > 0 AND p.id <> ?2 ORDER BY p.name_key LIMIT ?3");

std::optional<Player> onePlayer(PgRows&& r) { return rows::first(r, rows::readPlayer<PgRows>); }

std::vector<Player> allPlayers(PgRows&& r) { return rows::all(r, rows::readPlayer<PgRows>); }

}  // namespace

std::optional<Player> PgTx::playerByUuid(std::string_view uuid) {
  if (writing_) return onePlayer(db_.rows(kPgPlayerForUpdate, {uuid}));
  return onePlayer(db_.rows(sql::kPlayerByUuid, {uuid}));
}

std::optional<PlayerAtHome> PgTx::playerAtHome(std::string_view uuid) {
  PgRows r = db_.rows(sql::kPlayerAtHome, {uuid});
  return rows::first(r, rows::readPlayerAtHome<PgRows>);
}

std::optional<Player> PgTx::playerById(std::int64_t id) {
  return onePlayer(db_.rows(sql::kPlayerById, {id}));
}

std::optional<Player> PgTx::playerByNameKey(std::string_view nameKey) {
  return onePlayer(db_.rows(sql::kPlayerByNameKey, {nameKey}));
}

std::int64_t PgTx::insertPlayer(const NewPlayer& player) {
  PgRows r = db_.rows(sql::kInsertPlayer,
                      {player.uuid, player.username, player.nameKey, player.createdAt});
  return rows::firstId(r).value_or(0);
}

void PgTx::renamePlayer(std::int64_t id, std::string_view username, std::string_view nameKey) {
  db_.run(sql::kRenamePlayer, {id, username, nameKey});
}

void PgTx::setAvatar(std::int64_t id, int userChar) { db_.run(sql::kSetAvatar, {id, userChar}); }

void PgTx::addStats(std::int64_t id, const StatsDelta& d) {
  db_.run(sql::kAddStats,
          {id, d.played, d.wins, d.cups[0], d.cups[1], d.cups[2], d.cups[3], d.points});
}

std::vector<Player> PgTx::searchPlayers(std::string_view nameKeyPart, std::int64_t excludeId,
                                        int limit) {
  return allPlayers(db_.rows(kPgSearchPlayers, {nameKeyPart, excludeId, limit}));
}

std::vector<BoardRow> PgTx::leaderboard(Board board, int limit) {
  PgRows r = db_.rows(sql::kBoardStatements[static_cast<int>(board)], {limit});
  return rows::all(r, rows::readBoardRow<PgRows>);
}

std::vector<Player> PgTx::friends(std::int64_t ownerId) {
  return allPlayers(db_.rows(sql::kFriends, {ownerId}));
}

bool PgTx::isFriend(std::int64_t ownerId, std::int64_t friendId) {
  return !db_.run(sql::kIsFriend, {ownerId, friendId}).empty();
}

void PgTx::addFriend(std::int64_t ownerId, std::int64_t friendId, std::int64_t at) {
  db_.run(sql::kAddFriend, {ownerId, friendId, at});
}

bool PgTx::removeFriend(std::int64_t ownerId, std::int64_t friendId) {
  return db_.run(sql::kRemoveFriend, {ownerId, friendId}).affected() > 0;
}

}  // namespace varnok::server
