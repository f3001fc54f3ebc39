// Players and their friend lists in PostgreSQL: lookups by device id, user id and folded name,
// creation, renames, avatars, duel statistics, name search, the five leaderboards and friends.
#include "storage/PgTx.hpp"

namespace varnok::server {
namespace {

#define VARNOK_PG_PLAYER_COLUMNS \
  "p.id, p.uuid, p.username, p.user_char, p.u_changed, p.played, p.win_count, p.points, p.bronze, p.silver, " \
  "p.gold, p.allstar"

Player readPlayer(const PgResult& r, int row) {
  Player p;
  p.id = r.integer(row, 0);
  p.uuid = r.text(row, 1);
  p.username = r.text(row, 2);
  p.userChar = r.int32(row, 3);
  p.uChanged = r.integer(row, 4) != 0;
  p.played = r.int32(row, 5);
  p.winCount = r.int32(row, 6);
  p.points = r.int32(row, 7);
  for (int cup = 0; cup < kCupKinds; ++cup) p.cups[static_cast<std::size_t>(cup)] = r.int32(row, 8 + cup);
  return p;
}

std::optional<Player> onePlayer(const PgResult& r) {
  if (r.empty()) return std::nullopt;
  return readPlayer(r, 0);
}

std::vector<Player> allPlayers(const PgResult& r) {
  std::vector<Player> found;
  for (int row = 0; row < r.rows(); ++row) found.push_back(readPlayer(r, row));
  return found;
}

// One statement per board: the column is chosen from this table, never from the request.
constexpr const char* kPgBoardQueries[kBoards] = {
    "SELECT username, bronze, user_char FROM players WHERE bronze > 0 ORDER BY bronze DESC, id LIMIT $1",
    "SELECT username, silver, user_char FROM players WHERE silver > 0 ORDER BY silver DESC, id LIMIT $1",
    "SELECT username, gold, user_char FROM players WHERE gold > 0 ORDER BY gold DESC, id LIMIT $1",
    "SELECT username, allstar, user_char FROM players WHERE allstar > 0 ORDER BY allstar DESC, id LIMIT $1",
    "SELECT username, points, user_char FROM players WHERE points > 0 ORDER BY points DESC, id LIMIT $1",
};

}  // namespace

std::optional<Player> PgTx::playerByUuid(std::string_view uuid) {
  // A writer takes the player's lock (held to the end of the transaction) and reads the row after
  // it, in one call (schema step 2). The lock is the device id's, so it also covers a player who
  // does not exist yet: taking the row's lock instead, a request that found no row to lock could
  // still read the row that another request committed a moment later, and go on unlocked.
  if (writing_)
    return onePlayer(db_.run("SELECT " VARNOK_PG_PLAYER_COLUMNS " FROM player_for_update($1) p", {uuid}));
  return onePlayer(db_.run("SELECT " VARNOK_PG_PLAYER_COLUMNS " FROM players p WHERE p.uuid = $1", {uuid}));
}

std::optional<PlayerAtHome> PgTx::playerAtHome(std::string_view uuid) {
  // Waiting: the player's unreported seats of a duel that is open, an invitation (either seat),
  // matched or an event game: activeDuelCount + invitationCount.
  PgResult r = db_.run("SELECT " VARNOK_PG_PLAYER_COLUMNS ", (SELECT COUNT(*) FROM duel_seats s JOIN duels d "
                       "ON d.id = s.duel_id WHERE s.player_id = p.id AND s.reported = 0 AND d.state IN (0, 1, 2, 5)) "
                       "FROM players p WHERE p.uuid = $1",
                       {uuid});
  if (r.empty()) return std::nullopt;
  return PlayerAtHome{readPlayer(r, 0), r.int32(0, 12)};
}

std::optional<Player> PgTx::playerById(std::int64_t id) {
  return onePlayer(db_.run("SELECT " VARNOK_PG_PLAYER_COLUMNS " FROM players p WHERE p.id = $1", {id}));
}

std::optional<Player> PgTx::playerByNameKey(std::string_view nameKey) {
  return onePlayer(db_.run("SELECT " VARNOK_PG_PLAYER_COLUMNS " FROM players p WHERE p.name_key = $1", {nameKey}));
}

std::int64_t PgTx::insertPlayer(const NewPlayer& player) {
  PgResult r = db_.run("INSERT INTO players (uuid, username, name_key, created_at) VALUES ($1, $2, $3, $4) RETURNING id",
                       {player.uuid, player.username, player.nameKey, player.createdAt});
  return r.integer(0, 0);
}

void PgTx::renamePlayer(std::int64_t id, std::string_view username, std::string_view nameKey) {
  db_.run("UPDATE players SET username = $2, name_key = $3, u_changed = 1 WHERE id = $1", {id, username, nameKey});
}

void PgTx::setAvatar(std::int64_t id, int userChar) {
  db_.run("UPDATE players SET user_char = $2 WHERE id = $1", {id, userChar});
}

void PgTx::addStats(std::int64_t id, const StatsDelta& d) {
  db_.run("UPDATE players SET played = played + $2, win_count = win_count + $3, bronze = bronze + $4, "
          "silver = silver + $5, gold = gold + $6, allstar = allstar + $7, points = points + $8 WHERE id = $1",
          {id, d.played, d.wins, d.cups[0], d.cups[1], d.cups[2], d.cups[3], d.points});
}

std::vector<Player> PgTx::searchPlayers(std::string_view nameKeyPart, std::int64_t excludeId, int limit) {
  // strpos() rather than LIKE: a '%' or '_' in the search text is an ordinary character.
  return allPlayers(db_.run("SELECT " VARNOK_PG_PLAYER_COLUMNS " FROM players p "
                            "WHERE strpos(p.name_key, $1) > 0 AND p.id <> $2 ORDER BY p.name_key LIMIT $3",
                            {nameKeyPart, excludeId, limit}));
}

std::vector<BoardRow> PgTx::leaderboard(Board board, int limit) {
  PgResult r = db_.run(kPgBoardQueries[static_cast<int>(board)], {limit});
  std::vector<BoardRow> rows;
  for (int row = 0; row < r.rows(); ++row) rows.push_back({r.text(row, 0), r.int32(row, 1), r.int32(row, 2)});
  return rows;
}

std::vector<Player> PgTx::friends(std::int64_t ownerId) {
  return allPlayers(db_.run("SELECT " VARNOK_PG_PLAYER_COLUMNS " FROM friends f JOIN players p ON p.id = f.friend_id "
                            "WHERE f.owner_id = $1 ORDER BY f.id",
                            {ownerId}));
}

bool PgTx::isFriend(std::int64_t ownerId, std::int64_t friendId) {
  return !db_.run("SELECT 1 FROM friends WHERE owner_id = $1 AND friend_id = $2", {ownerId, friendId}).empty();
}

void PgTx::addFriend(std::int64_t ownerId, std::int64_t friendId, std::int64_t at) {
  db_.run("INSERT INTO friends (owner_id, friend_id, added_at) VALUES ($1, $2, $3)", {ownerId, friendId, at});
}

bool PgTx::removeFriend(std::int64_t ownerId, std::int64_t friendId) {
  return db_.run("DELETE FROM friends WHERE owner_id = $1 AND friend_id = $2", {ownerId, friendId}).affected() > 0;
}

}  // namespace varnok::server
