// Duels in SQLite: a duel row and one seat row per player (seat 0 the creator, seat 1 the rival).
// The statements and the row reading are both backends' (DuelRows.hpp).
#include "storage/DuelRows.hpp"
#include "storage/SqliteTx.hpp"

namespace varnok::server {
namespace {

// Creates duels, moves them through their states and lists them for a player. Each method binds
// its arguments by position to one statement, so their order must match ?1, ?2 and so on. Single
// lookups give an empty optional when no row comes back, and lists are collected into vectors
// before their Query ends. Methods that take several steps rely on the caller's transaction to
// undo the earlier ones when a later one throws.
constexpr auto kSqliteInsertDuel =
    sql::statement("INSERT INTO duels (kind, scenes, state, event_id, event_period, created_at) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
constexpr auto kSqliteInsertSeat =
    sql::statement("INSERT INTO duel_seats (duel_id, seat, player_id) VALUES (?1, ?2, ?3)");

void insertSeat(SqliteConnection& db, std::int64_t duelId, int seat, std::int64_t playerId) {
  db.query(kSqliteInsertSeat, duelId, seat, playerId).run();
}

// Takes the temporary Query straight from db_.query(); it lives until the caller's full expression
// ends, so the statement is still open while the rows are read.
std::vector<DuelView> duelViews(Query&& q) { return rows::all(q, rows::readDuelView<Query>); }

}  // namespace

std::int64_t SqliteTx::insertDuel(const NewDuel& duel) {
  db_.query(kSqliteInsertDuel, duel.kind, duel.scenes, static_cast<int>(duel.state), duel.eventId,
            duel.eventPeriod, duel.createdAt)
      .run();
  // Read before anything else is inserted on this connection. The duel row has to exist by now
  // anyway, because the seats refer to it by foreign key.
  std::int64_t id = db_.lastInsertId();
  insertSeat(db_, id, 0, duel.creatorId);
  // A rival id of 0 means nobody has been named yet: creator 7 with rival 0 writes only seat 0,
  // and joinDuel adds seat 1 later.
  if (duel.rivalId != 0) insertSeat(db_, id, 1, duel.rivalId);
  return id;
}

std::optional<Duel> SqliteTx::duel(std::int64_t id) {
  auto q = db_.query(sql::kDuelById, id);
  if (!q.next()) return std::nullopt;
  return rows::readDuelView(q).duel;
}

std::optional<std::int64_t> SqliteTx::oldestOpenDuel(int kind, std::int64_t notCreatedBy) {
  auto q = db_.query(sql::kOldestOpenDuel, kind, notCreatedBy);
  return rows::firstId(q);
}

void SqliteTx::joinDuel(std::int64_t duelId, std::int64_t rivalId) {
  // The seat goes in before the state changes. (duel_id, seat) is the primary key, so if seat 1 is
  // already taken this insert throws StorageError and the duel is not marked matched again.
  insertSeat(db_, duelId, 1, rivalId);
  setDuelState(duelId, DuelState::matched);
}

void SqliteTx::setDuelState(std::int64_t duelId, DuelState state) {
  db_.query(sql::kSetDuelState, duelId, static_cast<int>(state)).run();
}

void SqliteTx::recordSeat(std::int64_t duelId, int seat, const Totals& totals, SeatResult result) {
  // bind() takes integers or text, so the result enum is cast; it lands in ?6, after the three
  // totals in ?3 to ?5.
  db_.query(sql::kRecordSeat, duelId, seat, totals.score, totals.shootCount, totals.time,
            static_cast<int>(result))
      .run();
}

void SqliteTx::setSeatResult(std::int64_t duelId, int seat, SeatResult result) {
  db_.query(sql::kSetSeatResult, duelId, seat, static_cast<int>(result)).run();
}

std::vector<DuelView> SqliteTx::activeDuels(std::int64_t playerId) {
  return duelViews(db_.query(sql::kActiveDuels, playerId));
}

int SqliteTx::activeDuelCount(std::int64_t playerId) {
  auto q = db_.query(sql::kActiveDuelCount, playerId);
  return rows::count(q);
}

std::vector<DuelView> SqliteTx::endedDuels(std::int64_t playerId, int limit) {
  return duelViews(db_.query(sql::kEndedDuels, playerId, limit));
}

std::vector<DuelView> SqliteTx::invitations(std::int64_t playerId) {
  return duelViews(db_.query(sql::kInvitations, playerId));
}

MyGames SqliteTx::myGames(std::int64_t playerId, int endedLimit) {
  // In the process, three statements cost no more than one.
  return {activeDuels(playerId), endedDuels(playerId, endedLimit), invitations(playerId)};
}

int SqliteTx::invitationCount(std::int64_t playerId) {
  auto q = db_.query(sql::kInvitationCount, playerId);
  return rows::count(q);
}

std::optional<std::int64_t> SqliteTx::pendingInvitation(std::int64_t fromId, std::int64_t toId) {
  auto q = db_.query(sql::kPendingInvitation, fromId, toId);
  return rows::firstId(q);
}

std::optional<std::int64_t> SqliteTx::waitingEventGame(std::int64_t playerId, int eventId) {
  auto q = db_.query(sql::kWaitingEventGame, playerId, eventId);
  return rows::firstId(q);
}

std::vector<DuelView> SqliteTx::duelsOpenedByOthers(std::int64_t playerId, std::int64_t afterId,
                                                    int limit) {
  return duelViews(db_.query(sql::kDuelsOpenedByOthers, playerId, afterId, limit));
}

void SqliteTx::expireEventGames(int eventId, std::int64_t period) {
  db_.query(sql::kExpireEventGames, eventId, period).run();
}

}  // namespace varnok::server
