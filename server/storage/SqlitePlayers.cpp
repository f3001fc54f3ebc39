// Players and their friend lists in SQLite: lookups by device id, user id and folded name,
// creation, renames, avatars, duel statistics, name search, the five leaderboards and friends.
#include "storage/SqliteTx.hpp"

namespace varnok::server {
namespace {

#define VARNOK_PLAYER_COLUMNS \
  "id, uuid, username, user_char, u_changed, played, win_count, points, bronze, silver, gold, allstar"

Player readPlayer(const Query& q) {
  Player p;
  p.id = q.integer(0);
  p.uuid = q.text(1);
  p.username = q.text(2);
  p.userChar = q.int32(3);
  p.uChanged = q.integer(4) != 0;
  p.played = q.int32(5);
  p.winCount = q.int32(6);
  p.points = q.int32(7);
  for (int cup = 0; cup < kCupKinds; ++cup) p.cups[static_cast<std::size_t>(cup)] = q.int32(8 + cup);
  return p;
}

// One statement per board: the column is chosen from this table, never from the request.
constexpr const char* kSqliteBoardQueries[kBoards] = {
    "SELECT username, bronze, user_char FROM players WHERE bronze > 0 ORDER BY bronze DESC, id LIMIT ?1",
    "SELECT username, silver, user_char FROM players WHERE silver > 0 ORDER BY silver DESC, id LIMIT ?1",
    "SELECT username, gold, user_char FROM players WHERE gold > 0 ORDER BY gold DESC, id LIMIT ?1",
    "SELECT username, allstar, user_char FROM players WHERE allstar > 0 ORDER BY allstar DESC, id LIMIT ?1",
    "SELECT username, points, user_char FROM players WHERE points > 0 ORDER BY points DESC, id LIMIT ?1",
};

}  // namespace

std::optional<Player> SqliteTx::onePlayer(Query& q) {
  if (!q.next()) return std::nullopt;
  return readPlayer(q);
}

std::optional<Player> SqliteTx::playerByUuid(std::string_view uuid) {
  auto q = db_.query("SELECT " VARNOK_PLAYER_COLUMNS " FROM players WHERE uuid = ?1");
  q.bind(1, uuid);
  return onePlayer(q);
}

std::optional<PlayerAtHome> SqliteTx::playerAtHome(std::string_view uuid) {
  // Waiting: the player's unreported seats of a duel that is open, an invitation (the inviter's
  // seat is active, the invited player's an invitation), matched or an event game. States as
  // ranges rather than IN (...), which SQLite would build a temporary table for at every run.
  auto q = db_.query("SELECT " VARNOK_PLAYER_COLUMNS ", (SELECT COUNT(*) FROM duel_seats s JOIN duels d ON d.id = s.duel_id "
                     "WHERE s.player_id = players.id AND s.reported = 0 AND (d.state < 3 OR d.state = 5)) "
                     "FROM players WHERE uuid = ?1");
  q.bind(1, uuid);
  if (!q.next()) return std::nullopt;
  return PlayerAtHome{readPlayer(q), q.int32(12)};
}

std::optional<Player> SqliteTx::playerById(std::int64_t id) {
  auto q = db_.query("SELECT " VARNOK_PLAYER_COLUMNS " FROM players WHERE id = ?1");
  q.bind(1, id);
  return onePlayer(q);
}

std::optional<Player> SqliteTx::playerByNameKey(std::string_view nameKey) {
  auto q = db_.query("SELECT " VARNOK_PLAYER_COLUMNS " FROM players WHERE name_key = ?1");
  q.bind(1, nameKey);
  return onePlayer(q);
}

std::int64_t SqliteTx::insertPlayer(const NewPlayer& player) {
  auto q = db_.query("INSERT INTO players (uuid, username, name_key, created_at) VALUES (?1, ?2, ?3, ?4)");
  q.bind(1, player.uuid).bind(2, player.username).bind(3, player.nameKey).bind(4, player.createdAt);
  q.run();
  return db_.lastInsertId();
}

void SqliteTx::renamePlayer(std::int64_t id, std::string_view username, std::string_view nameKey) {
  auto q = db_.query("UPDATE players SET username = ?2, name_key = ?3, u_changed = 1 WHERE id = ?1");
  q.bind(1, id).bind(2, username).bind(3, nameKey);
  q.run();
}

void SqliteTx::setAvatar(std::int64_t id, int userChar) {
  auto q = db_.query("UPDATE players SET user_char = ?2 WHERE id = ?1");
  q.bind(1, id).bind(2, userChar);
  q.run();
}

void SqliteTx::addStats(std::int64_t id, const StatsDelta& d) {
  auto q = db_.query(
      "UPDATE players SET played = played + ?2, win_count = win_count + ?3, bronze = bronze + ?4, "
      "silver = silver + ?5, gold = gold + ?6, allstar = allstar + ?7, points = points + ?8 WHERE id = ?1");
  q.bind(1, id).bind(2, d.played).bind(3, d.wins).bind(4, d.cups[0]).bind(5, d.cups[1]);
  q.bind(6, d.cups[2]).bind(7, d.cups[3]).bind(8, d.points);
  q.run();
}

std::vector<Player> SqliteTx::searchPlayers(std::string_view nameKeyPart, std::int64_t excludeId, int limit) {
  // instr() rather than LIKE: a '%' or '_' in the search text is an ordinary character.
  auto q = db_.query("SELECT " VARNOK_PLAYER_COLUMNS
                     " FROM players WHERE instr(name_key, ?1) > 0 AND id <> ?2 ORDER BY name_key LIMIT ?3");
  q.bind(1, nameKeyPart).bind(2, excludeId).bind(3, limit);
  std::vector<Player> found;
  while (q.next()) found.push_back(readPlayer(q));
  return found;
}

std::vector<BoardRow> SqliteTx::leaderboard(Board board, int limit) {
  auto q = db_.query(kSqliteBoardQueries[static_cast<int>(board)]);
  q.bind(1, limit);
  std::vector<BoardRow> rows;
  while (q.next()) rows.push_back({q.text(0), q.int32(1), q.int32(2)});
  return rows;
}

std::vector<Player> SqliteTx::friends(std::int64_t ownerId) {
  auto q = db_.query(
      "SELECT p.id, p.uuid, p.username, p.user_char, p.u_changed, p.played, p.win_count, p.points, p.bronze, "
      "p.silver, p.gold, p.allstar FROM friends f JOIN players p ON p.id = f.friend_id "
      "WHERE f.owner_id = ?1 ORDER BY f.id");
  q.bind(1, ownerId);
  std::vector<Player> found;
  while (q.next()) found.push_back(readPlayer(q));
  return found;
}

bool SqliteTx::isFriend(std::int64_t ownerId, std::int64_t friendId) {
  auto q = db_.query("SELECT 1 FROM friends WHERE owner_id = ?1 AND friend_id = ?2");
  q.bind(1, ownerId).bind(2, friendId);
  return q.next();
}

void SqliteTx::addFriend(std::int64_t ownerId, std::int64_t friendId, std::int64_t at) {
  auto q = db_.query("INSERT INTO friends (owner_id, friend_id, added_at) VALUES (?1, ?2, ?3)");
  q.bind(1, ownerId).bind(2, friendId).bind(3, at);
  q.run();
}

bool SqliteTx::removeFriend(std::int64_t ownerId, std::int64_t friendId) {
  auto q = db_.query("DELETE FROM friends WHERE owner_id = ?1 AND friend_id = ?2");
  q.bind(1, ownerId).bind(2, friendId);
  q.run();
  return db_.changes() > 0;
}

int SqliteTx::count(Query& q) { return q.next() ? q.int32(0) : 0; }

}  // namespace varnok::server
