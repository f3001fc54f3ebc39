// Players and their friend lists in SQLite: lookups by device id, user id and folded name,
// creation, renames, avatars, duel statistics, name search, the five leaderboards and friends.
// The statements and the row reading are both backends' (PlayerRows.hpp).
#include "storage/PlayerRows.hpp"
#include "storage/SqliteTx.hpp"

namespace varnok::server {
namespace {

// instr() rather than LIKE: a '%' or '_' in the search text is an ordinary character.
constexpr auto kSqliteSearchPlayers = sql::statement(
    "SELECT ", sql::kPlayerList,
    " FROM players p WHERE instr(p.name_key, ?1) > 0 AND p.id <> ?2 ORDER BY p.name_key LIMIT ?3");

// Works on a temporary Query, which stays alive until the calling expression ends; an empty
// optional means no row matched.
std::optional<Player> onePlayer(Query&& q) { return rows::first(q, rows::readPlayer<Query>); }

std::vector<Player> allPlayers(Query&& q) { return rows::all(q, rows::readPlayer<Query>); }

}  // namespace

std::optional<Player> SqliteTx::playerByUuid(std::string_view uuid) {
  return onePlayer(db_.query(sql::kPlayerByUuid, uuid));
}

std::optional<PlayerAtHome> SqliteTx::playerAtHome(std::string_view uuid) {
  if (homes_) {
    // The version is read before the cache is asked. That also opens the read snapshot, so a kept
    // row and a freshly queried one both belong to the same state of the database. Write
    // transactions pass no cache and go straight to the query.
    homes_->follow(db_.dataVersion());
    if (auto known = homes_->find(uuid)) return known;
  }
  auto q = db_.query(sql::kPlayerAtHome, uuid);
  auto row = rows::first(q, rows::readPlayerAtHome<Query>);
  // Only a row that was found is kept; an unknown uuid is looked up again each time.
  if (homes_ && row) homes_->keep(*row);
  return row;
}

std::optional<Player> SqliteTx::playerById(std::int64_t id) {
  return onePlayer(db_.query(sql::kPlayerById, id));
}

std::optional<Player> SqliteTx::playerByNameKey(std::string_view nameKey) {
  return onePlayer(db_.query(sql::kPlayerByNameKey, nameKey));
}

std::int64_t SqliteTx::insertPlayer(const NewPlayer& player) {
  auto q =
      db_.query(sql::kInsertPlayer, player.uuid, player.username, player.nameKey, player.createdAt);
  // The id comes from the statement's own row, and 0 says that it returned none. lastInsertId()
  // could not tell that, as it would still hold the id of an earlier insert.
  return rows::firstId(q).value_or(0);
}

void SqliteTx::renamePlayer(std::int64_t id, std::string_view username, std::string_view nameKey) {
  db_.query(sql::kRenamePlayer, id, username, nameKey).run();
}

void SqliteTx::setAvatar(std::int64_t id, int userChar) {
  db_.query(sql::kSetAvatar, id, userChar).run();
}

void SqliteTx::addStats(std::int64_t id, const StatsDelta& d) {
  // After the id in ?1, played and wins fill ?2 and ?3, the four cups ?4 to ?7 and the points ?8.
  db_.query(sql::kAddStats, id, d.played, d.wins, d.cups[0], d.cups[1], d.cups[2], d.cups[3],
            d.points)
      .run();
}

std::vector<Player> SqliteTx::searchPlayers(std::string_view nameKeyPart, std::int64_t excludeId,
                                            int limit) {
  // instr() compares exactly, so the part must be folded the same way as name_key: "van" finds
  // "ivan" at position 2, but "Van" gives 0 and no match.
  return allPlayers(db_.query(kSqliteSearchPlayers, nameKeyPart, excludeId, limit));
}

std::vector<BoardRow> SqliteTx::leaderboard(Board board, int limit) {
  // The enum value is the index, so Board and kBoardStatements must keep the same order and
  // length.
  auto q = db_.query(sql::kBoardStatements[static_cast<int>(board)], limit);
  return rows::all(q, rows::readBoardRow<Query>);
}

std::vector<Player> SqliteTx::friends(std::int64_t ownerId) {
  return allPlayers(db_.query(sql::kFriends, ownerId));
}

bool SqliteTx::isFriend(std::int64_t ownerId, std::int64_t friendId) {
  return db_.query(sql::kIsFriend, ownerId, friendId).next();
}

void SqliteTx::addFriend(std::int64_t ownerId, std::int64_t friendId, std::int64_t at) {
  db_.query(sql::kAddFriend, ownerId, friendId, at).run();
}

bool SqliteTx::removeFriend(std::int64_t ownerId, std::int64_t friendId) {
  db_.query(sql::kRemoveFriend, ownerId, friendId).run();
  // Asked right after the delete, since the next insert, update or delete on this connection
  // replaces the count; 0 means there was no such friend to remove.
  return db_.changes() > 0;
}

}  // namespace varnok::server
