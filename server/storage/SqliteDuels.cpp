// Duels in SQLite: a duel row and one seat row per player (seat 0 the creator, seat 1 the rival),
// so that each list of the my-games screen is one indexed walk over the player's seats.
#include "storage/SqliteTx.hpp"

namespace varnok::server {
namespace {

// The duel seen from seat s of the player: both seats, the opponent's and the creator's names.
#define VARNOK_DUEL_VIEW                                                                         \
  "SELECT d.id, d.kind, d.scenes, d.state, d.event_id, d.event_period, d.created_at, s.seat, "   \
  "c.player_id, c.reported, c.score, c.shoot_count, c.time, c.result, "                          \
  "r.player_id, r.reported, r.score, r.shoot_count, r.time, r.result, "                          \
  "op.username, op.user_char, cp.username, cp.user_char "                                         \
  "FROM duel_seats s JOIN duels d ON d.id = s.duel_id "                                           \
  "JOIN duel_seats c ON c.duel_id = d.id AND c.seat = 0 "                                         \
  "LEFT JOIN duel_seats r ON r.duel_id = d.id AND r.seat = 1 "                                    \
  "LEFT JOIN players op ON op.id = (CASE s.seat WHEN 0 THEN r.player_id ELSE c.player_id END) " \
  "JOIN players cp ON cp.id = c.player_id "

// Waiting for the player: not reported, and open, matched, an event game, or the player's own
// invitation (the inviter may play before the answer). The states are ranges, not IN (...), for
// which SQLite would fill a temporary table at every run.
#define VARNOK_ACTIVE_WHERE                                                                      \
  "WHERE s.player_id = ?1 AND s.reported = 0 AND (d.state < 3 OR d.state = 5) AND (d.state <> 1 " \
  "OR s.seat = 0) "

#define VARNOK_INVITE_WHERE "WHERE s.player_id = ?1 AND s.seat = 1 AND s.reported = 0 AND d.state = 1 "

Seat readSeat(const Query& q, int first) {
  Seat seat;
  if (q.isNull(first)) return seat;
  seat.playerId = q.integer(first);
  seat.reported = q.integer(first + 1) != 0;
  seat.totals = {q.int32(first + 2), q.int32(first + 3), q.int32(first + 4)};
  seat.result = static_cast<SeatResult>(q.int32(first + 5));
  return seat;
}

DuelView readView(const Query& q) {
  DuelView v;
  Duel& d = v.duel;
  d.id = q.integer(0);
  d.kind = q.int32(1);
  d.scenes = q.text(2);
  d.state = static_cast<DuelState>(q.int32(3));
  d.eventId = q.int32(4);
  d.eventPeriod = q.integer(5);
  d.createdAt = q.integer(6);
  v.mySeat = q.int32(7);
  d.seats[0] = readSeat(q, 8);
  d.seats[1] = readSeat(q, 14);
  v.opponentName = q.text(20);
  v.opponentChar = q.int32(21);
  v.creatorName = q.text(22);
  v.creatorChar = q.int32(23);
  return v;
}

void insertSeat(SqliteConnection& db, std::int64_t duelId, int seat, std::int64_t playerId) {
  auto q = db.query("INSERT INTO duel_seats (duel_id, seat, player_id) VALUES (?1, ?2, ?3)");
  q.bind(1, duelId).bind(2, seat).bind(3, playerId);
  q.run();
}

}  // namespace

std::vector<DuelView> SqliteTx::duelViews(Query& q) {
  std::vector<DuelView> views;
  while (q.next()) views.push_back(readView(q));
  return views;
}

std::int64_t SqliteTx::insertDuel(const NewDuel& duel) {
  auto q = db_.query(
      "INSERT INTO duels (kind, scenes, state, event_id, event_period, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  q.bind(1, duel.kind).bind(2, duel.scenes).bind(3, static_cast<int>(duel.state));
  q.bind(4, duel.eventId).bind(5, duel.eventPeriod).bind(6, duel.createdAt);
  q.run();
  std::int64_t id = db_.lastInsertId();
  insertSeat(db_, id, 0, duel.creatorId);
  if (duel.rivalId != 0) insertSeat(db_, id, 1, duel.rivalId);
  return id;
}

std::optional<Duel> SqliteTx::duel(std::int64_t id) {
  auto q = db_.query(VARNOK_DUEL_VIEW "WHERE s.duel_id = ?1 AND s.seat = 0");
  q.bind(1, id);
  if (!q.next()) return std::nullopt;
  return readView(q).duel;
}

std::optional<std::int64_t> SqliteTx::oldestOpenDuel(int kind, std::int64_t notCreatedBy) {
  auto q = db_.query(
      "SELECT d.id FROM duels d JOIN duel_seats c ON c.duel_id = d.id AND c.seat = 0 "
      "WHERE d.state = 0 AND d.kind = ?1 AND c.player_id <> ?2 ORDER BY d.id LIMIT 1");
  q.bind(1, kind).bind(2, notCreatedBy);
  if (!q.next()) return std::nullopt;
  return q.integer(0);
}

void SqliteTx::joinDuel(std::int64_t duelId, std::int64_t rivalId) {
  insertSeat(db_, duelId, 1, rivalId);
  setDuelState(duelId, DuelState::matched);
}

void SqliteTx::setDuelState(std::int64_t duelId, DuelState state) {
  auto q = db_.query("UPDATE duels SET state = ?2 WHERE id = ?1");
  q.bind(1, duelId).bind(2, static_cast<int>(state));
  q.run();
}

void SqliteTx::recordSeat(std::int64_t duelId, int seat, const Totals& totals, SeatResult result) {
  auto q = db_.query(
      "UPDATE duel_seats SET reported = 1, score = ?3, shoot_count = ?4, time = ?5, result = ?6 "
      "WHERE duel_id = ?1 AND seat = ?2");
  q.bind(1, duelId).bind(2, seat).bind(3, totals.score).bind(4, totals.shootCount).bind(5, totals.time);
  q.bind(6, static_cast<int>(result));
  q.run();
}

void SqliteTx::setSeatResult(std::int64_t duelId, int seat, SeatResult result) {
  auto q = db_.query("UPDATE duel_seats SET result = ?3 WHERE duel_id = ?1 AND seat = ?2");
  q.bind(1, duelId).bind(2, seat).bind(3, static_cast<int>(result));
  q.run();
}

std::vector<DuelView> SqliteTx::activeDuels(std::int64_t playerId) {
  auto q = db_.query(VARNOK_DUEL_VIEW VARNOK_ACTIVE_WHERE "ORDER BY d.id");
  q.bind(1, playerId);
  return duelViews(q);
}

int SqliteTx::activeDuelCount(std::int64_t playerId) {
  auto q = db_.query("SELECT COUNT(*) FROM duel_seats s JOIN duels d ON d.id = s.duel_id " VARNOK_ACTIVE_WHERE);
  q.bind(1, playerId);
  return count(q);
}

std::vector<DuelView> SqliteTx::endedDuels(std::int64_t playerId, int limit) {
  auto q = db_.query(VARNOK_DUEL_VIEW
                     "WHERE s.player_id = ?1 AND (s.reported = 1 OR (d.state = 3 AND s.seat = 0)) "
                     "ORDER BY d.id DESC LIMIT ?2");
  q.bind(1, playerId).bind(2, limit);
  return duelViews(q);
}

std::vector<DuelView> SqliteTx::invitations(std::int64_t playerId) {
  auto q = db_.query(VARNOK_DUEL_VIEW VARNOK_INVITE_WHERE "ORDER BY d.id");
  q.bind(1, playerId);
  return duelViews(q);
}

MyGames SqliteTx::myGames(std::int64_t playerId, int endedLimit) {
  // In the process, three statements cost no more than one.
  return {activeDuels(playerId), endedDuels(playerId, endedLimit), invitations(playerId)};
}

int SqliteTx::invitationCount(std::int64_t playerId) {
  auto q = db_.query("SELECT COUNT(*) FROM duel_seats s JOIN duels d ON d.id = s.duel_id " VARNOK_INVITE_WHERE);
  q.bind(1, playerId);
  return count(q);
}

std::optional<std::int64_t> SqliteTx::pendingInvitation(std::int64_t fromId, std::int64_t toId) {
  auto q = db_.query(
      "SELECT d.id FROM duel_seats r JOIN duels d ON d.id = r.duel_id "
      "JOIN duel_seats c ON c.duel_id = d.id AND c.seat = 0 "
      "WHERE r.player_id = ?2 AND r.seat = 1 AND d.state = 1 AND c.player_id = ?1 ORDER BY d.id LIMIT 1");
  q.bind(1, fromId).bind(2, toId);
  if (!q.next()) return std::nullopt;
  return q.integer(0);
}

std::optional<std::int64_t> SqliteTx::waitingEventGame(std::int64_t playerId, int eventId) {
  auto q = db_.query(
      "SELECT d.id FROM duel_seats s JOIN duels d ON d.id = s.duel_id "
      "WHERE s.player_id = ?1 AND s.reported = 0 AND d.state = 5 AND d.event_id = ?2 ORDER BY d.id LIMIT 1");
  q.bind(1, playerId).bind(2, eventId);
  if (!q.next()) return std::nullopt;
  return q.integer(0);
}

std::vector<DuelView> SqliteTx::duelsOpenedByOthers(std::int64_t playerId, std::int64_t afterId, int limit) {
  auto q = db_.query(VARNOK_DUEL_VIEW "WHERE s.player_id = ?1 AND s.seat = 1 AND s.duel_id > ?2 "
                                      "ORDER BY d.id LIMIT ?3");
  q.bind(1, playerId).bind(2, afterId).bind(3, limit);
  return duelViews(q);
}

void SqliteTx::expireEventGames(int eventId, std::int64_t period) {
  auto q = db_.query(
      "UPDATE duels SET state = 6 WHERE event_id = ?1 AND event_period = ?2 AND state = 5 AND EXISTS "
      "(SELECT 1 FROM duel_seats s WHERE s.duel_id = duels.id AND s.reported = 0)");
  q.bind(1, eventId).bind(2, period);
  q.run();
}

}  // namespace varnok::server
