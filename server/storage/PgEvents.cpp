// Event standings in PostgreSQL, with the statements and the row reading of both backends
// (EventRows.hpp).
#include "storage/EventRows.hpp"
#include "storage/PgTx.hpp"

namespace varnok::server {
namespace {

// Key 1 of the two-number advisory locks is settlement.
constexpr auto kPgSettlementTurn = sql::statement("SELECT pg_advisory_xact_lock(1, ?1)");

}  // namespace

EventStanding PgTx::standing(int eventId, std::int64_t period, std::int64_t playerId) {
  PgRows r = db_.rows(sql::kStanding, {eventId, period, playerId});
  // A player without a row in this period gets a default standing: rowId 0 and zero figures.
  return rows::first(r, rows::readStanding<PgRows>).value_or(EventStanding{});
}

void PgTx::saveStanding(int eventId, std::int64_t period, std::int64_t playerId,
                        const EventStanding& s) {
  // s.rowId and s.finalRank are not bound here; a rank is stored through setFinalRank.
  db_.run(sql::kSaveStanding, {eventId, period, playerId, s.best, s.games, s.flag});
}

std::array<std::int64_t, 2> PgTx::teamTotals(int eventId, std::int64_t period) {
  PgRows r = db_.rows(sql::kTeamTotals, {eventId, period});
  return rows::readTeamTotals(r);
}

std::vector<EventRow> PgTx::standings(int eventId, std::int64_t period, int limit) {
  PgRows r = db_.rows(sql::kStandings, {eventId, period, limit});
  return rows::all(r, rows::readEventRow<PgRows>);
}

std::vector<EventRow> PgTx::finalStandings(int eventId, std::int64_t period, int maxRank) {
  PgRows r = db_.rows(sql::kFinalStandings, {eventId, period, maxRank});
  return rows::all(r, rows::readEventRow<PgRows>);
}

std::array<int, 3> PgTx::podiumCounts(int eventId, std::int64_t playerId) {
  // playerId is ?1 and eventId ?2, the reverse of this method's parameters; both are integers, so
  // a swap would still compile.
  PgRows r = db_.rows(sql::kPodiumCounts, {playerId, eventId});
  return rows::readPodiumCounts(r);
}

// In a write, the advisory lock lasts until commit or rollback: two settlements of event 3 take
// turns, while one of event 4 need not wait for them.
std::vector<std::int64_t> PgTx::unsettledPeriods(int eventId, std::int64_t upTo) {
  // The periods are read once the settlement's turn is held.
  if (writing_) db_.run(kPgSettlementTurn, {eventId});
  // At READ COMMITTED each statement takes its own snapshot, so after a wait for the lock this one
  // sees what the previous holder committed.
  PgRows r = db_.rows(sql::kUnsettledPeriods, {eventId, upTo});
  return rows::all(r, [](const PgRows& row) { return row.integer(0); });
}

void PgTx::setFinalRank(int eventId, std::int64_t period, std::int64_t playerId, int rank) {
  db_.run(sql::kSetFinalRank, {eventId, period, playerId, rank});
}

// Belongs in the same write as unsettledPeriods, since the settlement's turn ends with that
// transaction.
void PgTx::markSettled(int eventId, std::int64_t period, std::int64_t at) {
  db_.run(sql::kMarkSettled, {eventId, period, at});
}

}  // namespace varnok::server
