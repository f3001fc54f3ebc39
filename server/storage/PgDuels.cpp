// Duels in PostgreSQL: a duel row and one seat row per player (seat 0 the creator, seat 1 the
// rival), as in SQLite. Matchmakers of one cup take turns and lock the open duel they take, so
// two servers never join the same duel; a writer locks a duel before it reads its seats (see
// PgTx.hpp).
#include "storage/PgTx.hpp"

namespace varnok::server {
namespace {

// The duel seen from seat s of the player: both seats, the opponent's and the creator's names.
#define VARNOK_PG_DUEL_VIEW                                                                      \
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
// invitation (the inviter may play before the answer).
#define VARNOK_PG_ACTIVE_WHERE                                                           \
  "WHERE s.player_id = $1 AND s.reported = 0 AND (d.state IN (0, 2, 5) OR (d.state = 1 " \
  "AND s.seat = 0)) "

#define VARNOK_PG_INVITE_WHERE "WHERE s.player_id = $1 AND s.seat = 1 AND s.reported = 0 AND d.state = 1 "

// Played or declined: the player's reported seats, and the inviter's seat of a declined duel.
#define VARNOK_PG_ENDED_WHERE "WHERE s.player_id = $1 AND (s.reported = 1 OR (d.state = 3 AND s.seat = 0)) "

Seat readSeat(const PgResult& r, int row, int first) {
  Seat seat;
  if (r.isNull(row, first)) return seat;
  seat.playerId = r.integer(row, first);
  seat.reported = r.integer(row, first + 1) != 0;
  seat.totals = {r.int32(row, first + 2), r.int32(row, first + 3), r.int32(row, first + 4)};
  seat.result = static_cast<SeatResult>(r.int32(row, first + 5));
  return seat;
}

DuelView readView(const PgResult& r, int row) {
  DuelView v;
  Duel& d = v.duel;
  d.id = r.integer(row, 0);
  d.kind = r.int32(row, 1);
  d.scenes = r.text(row, 2);
  d.state = static_cast<DuelState>(r.int32(row, 3));
  d.eventId = r.int32(row, 4);
  d.eventPeriod = r.integer(row, 5);
  d.createdAt = r.integer(row, 6);
  v.mySeat = r.int32(row, 7);
  d.seats[0] = readSeat(r, row, 8);
  d.seats[1] = readSeat(r, row, 14);
  v.opponentName = r.text(row, 20);
  v.opponentChar = r.int32(row, 21);
  v.creatorName = r.text(row, 22);
  v.creatorChar = r.int32(row, 23);
  return v;
}

std::vector<DuelView> duelViews(const PgResult& r) {
  std::vector<DuelView> views;
  for (int row = 0; row < r.rows(); ++row) views.push_back(readView(r, row));
  return views;
}

std::optional<std::int64_t> firstId(const PgResult& r) {
  if (r.empty()) return std::nullopt;
  return r.integer(0, 0);
}

int count(const PgResult& r) { return r.empty() ? 0 : r.int32(0, 0); }

}  // namespace

std::int64_t PgTx::insertDuel(const NewDuel& duel) {
  // The duel and its seats in one statement: one round trip, and one less while a turn is held.
  PgResult r = db_.run(
      "WITH d AS (INSERT INTO duels (kind, scenes, state, event_id, event_period, created_at) "
      "VALUES ($1, $2, $3, $4, $5, $6) RETURNING id), "
      "c AS (INSERT INTO duel_seats (duel_id, seat, player_id) SELECT id, 0, $7::BIGINT FROM d), "
      "r AS (INSERT INTO duel_seats (duel_id, seat, player_id) SELECT id, 1, $8::BIGINT FROM d WHERE $8::BIGINT <> 0) "
      "SELECT id FROM d",
      {duel.kind, duel.scenes, static_cast<int>(duel.state), duel.eventId, duel.eventPeriod, duel.createdAt,
       duel.creatorId, duel.rivalId});
  return r.integer(0, 0);
}

std::optional<Duel> PgTx::duel(std::int64_t id) {
  // Locked first, in a statement of its own: the seats are then read after the other
  // transaction on this duel has committed, not from before it.
  // A duel that was not there to lock counts as not there: one committed between the two
  // statements would otherwise be read and changed without its lock.
  if (writing_ && db_.run("SELECT id FROM duels WHERE id = $1 FOR UPDATE", {id}).empty()) return std::nullopt;
  PgResult r = db_.run(VARNOK_PG_DUEL_VIEW "WHERE s.duel_id = $1 AND s.seat = 0", {id});
  if (r.empty()) return std::nullopt;
  return readView(r, 0).duel;
}

std::optional<std::int64_t> PgTx::oldestOpenDuel(int kind, std::int64_t notCreatedBy) {
  // Players looking for a rival of the same cup take turns (key 2 of the two-number advisory
  // locks), so each one sees the duel that the one before opened, as one after the other would:
  // two players at once must meet, not both open a duel. The duel row is locked too, so a report
  // of its opener in progress is waited for rather than passed over. Both in one call (schema
  // step 2): the duel is looked for by a query that starts once the turn is held.
  if (writing_) return firstId(db_.run("SELECT * FROM open_duel_for_update($1, $2)", {kind, notCreatedBy}));
  return firstId(db_.run("SELECT d.id FROM duels d JOIN duel_seats c ON c.duel_id = d.id AND c.seat = 0 "
                         "WHERE d.state = 0 AND d.kind = $1 AND c.player_id <> $2 ORDER BY d.id LIMIT 1 "
                         "FOR UPDATE OF d",
                         {kind, notCreatedBy}));
}

void PgTx::joinDuel(std::int64_t duelId, std::int64_t rivalId) {
  db_.run("WITH seat AS (INSERT INTO duel_seats (duel_id, seat, player_id) VALUES ($1, 1, $2)) "
          "UPDATE duels SET state = $3 WHERE id = $1",
          {duelId, rivalId, static_cast<int>(DuelState::matched)});
}

void PgTx::setDuelState(std::int64_t duelId, DuelState state) {
  db_.run("UPDATE duels SET state = $2 WHERE id = $1", {duelId, static_cast<int>(state)});
}

void PgTx::recordSeat(std::int64_t duelId, int seat, const Totals& totals, SeatResult result) {
  db_.run("UPDATE duel_seats SET reported = 1, score = $3, shoot_count = $4, time = $5, result = $6 "
          "WHERE duel_id = $1 AND seat = $2",
          {duelId, seat, totals.score, totals.shootCount, totals.time, static_cast<int>(result)});
}

void PgTx::setSeatResult(std::int64_t duelId, int seat, SeatResult result) {
  db_.run("UPDATE duel_seats SET result = $3 WHERE duel_id = $1 AND seat = $2", {duelId, seat, static_cast<int>(result)});
}

std::vector<DuelView> PgTx::activeDuels(std::int64_t playerId) {
  return duelViews(db_.run(VARNOK_PG_DUEL_VIEW VARNOK_PG_ACTIVE_WHERE "ORDER BY d.id", {playerId}));
}

int PgTx::activeDuelCount(std::int64_t playerId) {
  return count(db_.run("SELECT COUNT(*) FROM duel_seats s JOIN duels d ON d.id = s.duel_id " VARNOK_PG_ACTIVE_WHERE,
                       {playerId}));
}

std::vector<DuelView> PgTx::endedDuels(std::int64_t playerId, int limit) {
  return duelViews(db_.run(VARNOK_PG_DUEL_VIEW VARNOK_PG_ENDED_WHERE "ORDER BY d.id DESC LIMIT $2",
                           {playerId, limit}));
}

std::vector<DuelView> PgTx::invitations(std::int64_t playerId) {
  return duelViews(db_.run(VARNOK_PG_DUEL_VIEW VARNOK_PG_INVITE_WHERE "ORDER BY d.id", {playerId}));
}

MyGames PgTx::myGames(std::int64_t playerId, int endedLimit) {
  // One round trip for the three lists: each list is a subquery with its own order and limit,
  // tagged with its number (column 24) and a key that keeps its order in the whole (column 25).
  PgResult r = db_.run("SELECT a.*, 0 AS list, a.id AS sort FROM (" VARNOK_PG_DUEL_VIEW VARNOK_PG_ACTIVE_WHERE
                       "ORDER BY d.id) a "
                       "UNION ALL SELECT e.*, 1, -e.id FROM (" VARNOK_PG_DUEL_VIEW VARNOK_PG_ENDED_WHERE
                       "ORDER BY d.id DESC LIMIT $2) e "
                       "UNION ALL SELECT i.*, 2, i.id FROM (" VARNOK_PG_DUEL_VIEW VARNOK_PG_INVITE_WHERE "ORDER BY d.id) i "
                       "ORDER BY list, sort",
                       {playerId, endedLimit});
  MyGames lists;
  std::vector<DuelView>* byNumber[] = {&lists.active, &lists.ended, &lists.invitations};
  for (int row = 0; row < r.rows(); ++row) byNumber[r.int32(row, 24)]->push_back(readView(r, row));
  return lists;
}

int PgTx::invitationCount(std::int64_t playerId) {
  return count(db_.run("SELECT COUNT(*) FROM duel_seats s JOIN duels d ON d.id = s.duel_id " VARNOK_PG_INVITE_WHERE,
                       {playerId}));
}

std::optional<std::int64_t> PgTx::pendingInvitation(std::int64_t fromId, std::int64_t toId) {
  return firstId(db_.run("SELECT d.id FROM duel_seats r JOIN duels d ON d.id = r.duel_id "
                         "JOIN duel_seats c ON c.duel_id = d.id AND c.seat = 0 "
                         "WHERE r.player_id = $2 AND r.seat = 1 AND d.state = 1 AND c.player_id = $1 "
                         "ORDER BY d.id LIMIT 1",
                         {fromId, toId}));
}

std::optional<std::int64_t> PgTx::waitingEventGame(std::int64_t playerId, int eventId) {
  return firstId(db_.run("SELECT d.id FROM duel_seats s JOIN duels d ON d.id = s.duel_id "
                         "WHERE s.player_id = $1 AND s.reported = 0 AND d.state = 5 AND d.event_id = $2 "
                         "ORDER BY d.id LIMIT 1",
                         {playerId, eventId}));
}

std::vector<DuelView> PgTx::duelsOpenedByOthers(std::int64_t playerId, std::int64_t afterId, int limit) {
  return duelViews(db_.run(VARNOK_PG_DUEL_VIEW "WHERE s.player_id = $1 AND s.seat = 1 AND s.duel_id > $2 "
                                               "ORDER BY d.id LIMIT $3",
                           {playerId, afterId, limit}));
}

void PgTx::expireEventGames(int eventId, std::int64_t period) {
  db_.run("UPDATE duels SET state = 6 WHERE event_id = $1 AND event_period = $2 AND state = 5 AND EXISTS "
          "(SELECT 1 FROM duel_seats s WHERE s.duel_id = duels.id AND s.reported = 0)",
          {eventId, period});
}

}  // namespace varnok::server
