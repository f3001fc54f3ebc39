// Duels in PostgreSQL: a duel row and one seat row per player (seat 0 the creator, seat 1 the
// rival), as in SQLite, with the statements and the row reading of both backends (DuelRows.hpp).
// Matchmakers of one cup take turns and lock the open duel they take, so two servers never join
// the same duel; a writer locks a duel before it reads its seats (see PgTx.hpp).
#include "storage/DuelRows.hpp"
#include "storage/PgTx.hpp"

namespace varnok::server {
namespace {

// The duel and its seats in one statement: one round trip, and one less while a turn is held.
constexpr auto kPgInsertDuel = sql::statement(
    "WITH d AS (INSERT INTO duels (kind, scenes, state, event_id, event_period, created_at) ",
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6) RETURNING id), ",
    "c AS (INSERT INTO duel_seats (duel_id, seat, player_id) SELECT id, 0, ?7::BIGINT FROM d), ",
    "r AS (INSERT INTO duel_seats (duel_id, seat, player_id) SELECT id, 1, ?8::BIGINT FROM d WHERE "
    "?8::BIGINT <> 0) ",
    "SELECT id FROM d");
constexpr auto kPgLockDuel = sql::statement("SELECT id FROM duels WHERE id = ?1 FOR UPDATE");
constexpr auto kPgOpenDuelForUpdate = sql::statement("SELECT * FROM open_duel_for_update(?1, ?2)");
constexpr auto kPgOldestOpenDuelLocked =
    sql::statement(sql::kOldestOpenDuelText, " FOR UPDATE OF d");
constexpr auto kPgJoinDuel = sql::statement(
    "WITH seat AS (INSERT INTO duel_seats (duel_id, seat, player_id) VALUES (?1, 1, ?2)) ",
    "UPDATE duels SET state = ", DuelState::matched, " WHERE id = ?1");
// One round trip for the three lists: each list is a subquery with its own order and limit,
// tagged with its number and a key that keeps its order in the whole (the two columns after the
// view's).
constexpr auto kPgMyGames = sql::statement(
    "SELECT a.*, 0 AS list, a.id AS sort FROM (", sql::kDuelView, sql::kActiveWhere,
    "ORDER BY d.id) a ", "UNION ALL SELECT e.*, 1, -e.id FROM (", sql::kDuelView, sql::kEndedWhere,
    "ORDER BY d.id DESC LIMIT ?2) e ", "UNION ALL SELECT i.*, 2, i.id FROM (", sql::kDuelView,
    sql::kInviteWhere, "ORDER BY d.id) i ", "ORDER BY list, sort");

std::vector<DuelView> duelViews(PgRows&& r) { return rows::all(r, rows::readDuelView<PgRows>); }

}  // namespace

std::int64_t PgTx::insertDuel(const NewDuel& duel) {
  PgRows r =
      db_.rows(kPgInsertDuel, {duel.kind, duel.scenes, static_cast<int>(duel.state), duel.eventId,
                               duel.eventPeriod, duel.createdAt, duel.creatorId, duel.rivalId});
  return rows::firstId(r).value_or(0);
}

std::optional<Duel> PgTx::duel(std::int64_t id) {
  // Locked first, in a statement of its own: the seats are then read after the other
  // transaction on this duel has committed, not from before it.
  // A duel that was not there to lock counts as not there: one committed between the two
  // statements would otherwise be read and changed without its lock.
  if (writing_ && db_.run(kPgLockDuel, {id}).empty()) return std::nullopt;
  PgRows r = db_.rows(sql::kDuelById, {id});
  if (!r.next()) return std::nullopt;
  return rows::readDuelView(r).duel;
}

std::optional<std::int64_t> PgTx::oldestOpenDuel(int kind, std::int64_t notCreatedBy) {
  // Players looking for a rival of the same cup take turns (key 2 of the two-number advisory
  // locks), so each one sees the duel that the one before opened, as one after the other would:
  // two players at once must meet, not both open a duel. The duel row is locked too, so a report
  // of its opener in progress is waited for rather than passed over. Both in one call (schema
  // step 2): the duel is looked for by a query that starts once the turn is held.
  PgRows r = writing_ ? db_.rows(kPgOpenDuelForUpdate, {kind, notCreatedBy})
                      : db_.rows(kPgOldestOpenDuelLocked, {kind, notCreatedBy});
  return rows::firstId(r);
}

void PgTx::joinDuel(std::int64_t duelId, std::int64_t rivalId) {
  db_.run(kPgJoinDuel, {duelId, rivalId});
}

void PgTx::setDuelState(std::int64_t duelId, DuelState state) {
  db_.run(sql::kSetDuelState, {duelId, static_cast<int>(state)});
}

void PgTx::recordSeat(std::int64_t duelId, int seat, const Totals& totals, SeatResult result) {
  db_.run(sql::kRecordSeat,
          {duelId, seat, totals.score, totals.shootCount, totals.time, static_cast<int>(result)});
}

void PgTx::setSeatResult(std::int64_t duelId, int seat, SeatResult result) {
  db_.run(sql::kSetSeatResult, {duelId, seat, static_cast<int>(result)});
}

std::vector<DuelView> PgTx::activeDuels(std::int64_t playerId) {
  return duelViews(db_.rows(sql::kActiveDuels, {playerId}));
}

int PgTx::activeDuelCount(std::int64_t playerId) {
  PgRows r = db_.rows(sql::kActiveDuelCount, {playerId});
  return rows::count(r);
}

std::vector<DuelView> PgTx::endedDuels(std::int64_t playerId, int limit) {
  return duelViews(db_.rows(sql::kEndedDuels, {playerId, limit}));
}

std::vector<DuelView> PgTx::invitations(std::int64_t playerId) {
  return duelViews(db_.rows(sql::kInvitations, {playerId}));
}

MyGames PgTx::myGames(std::int64_t playerId, int endedLimit) {
  PgRows r = db_.rows(kPgMyGames, {playerId, endedLimit});
  MyGames lists;
  std::vector<DuelView>* byNumber[] = {&lists.active, &lists.ended, &lists.invitations};
  while (r.next())
    byNumber[r.integer(rows::kDuelViewColumnCount)]->push_back(rows::readDuelView(r));
  return lists;
}

int PgTx::invitationCount(std::int64_t playerId) {
  PgRows r = db_.rows(sql::kInvitationCount, {playerId});
  return rows::count(r);
}

std::optional<std::int64_t> PgTx::pendingInvitation(std::int64_t fromId, std::int64_t toId) {
  PgRows r = db_.rows(sql::kPendingInvitation, {fromId, toId});
  return rows::firstId(r);
}

std::optional<std::int64_t> PgTx::waitingEventGame(std::int64_t playerId, int eventId) {
  PgRows r = db_.rows(sql::kWaitingEventGame, {playerId, eventId});
  return rows::firstId(r);
}

std::vector<DuelView> PgTx::duelsOpenedByOthers(std::int64_t playerId, std::int64_t afterId,
                                                int limit) {
  return duelViews(db_.rows(sql::kDuelsOpenedByOthers, {playerId, afterId, limit}));
}

void PgTx::expireEventGames(int eventId, std::int64_t period) {
  db_.run(sql::kExpireEventGames, {eventId, period});
}

}  // namespace varnok::server
