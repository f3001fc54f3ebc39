// Event standings in SQLite, with the statements and the row reading of both backends
// (EventRows.hpp).
#include "storage/EventRows.hpp"
#include "storage/SqliteTx.hpp"

namespace varnok::server {

// Reads and writes the standings of an event, keyed by event, period and player, and the
// settlement of its periods. A player without a row gets a default EventStanding, so callers need
// no separate case for a first game. Ranks and the settled mark are written by separate calls, so
// settling a period as a whole needs them in one write transaction.
EventStanding SqliteTx::standing(int eventId, std::int64_t period, std::int64_t playerId) {
  auto q = db_.query(sql::kStanding, eventId, period, playerId);
  return rows::first(q, rows::readStanding<Query>).value_or(EventStanding{});
}

void SqliteTx::saveStanding(int eventId, std::int64_t period, std::int64_t playerId,
                            const EventStanding& s) {
  db_.query(sql::kSaveStanding, eventId, period, playerId, s.best, s.games, s.flag).run();
}

std::array<std::int64_t, 2> SqliteTx::teamTotals(int eventId, std::int64_t period) {
  auto q = db_.query(sql::kTeamTotals, eventId, period);
  return rows::readTeamTotals(q);
}

std::vector<EventRow> SqliteTx::standings(int eventId, std::int64_t period, int limit) {
  auto q = db_.query(sql::kStandings, eventId, period, limit);
  return rows::all(q, rows::readEventRow<Query>);
}

std::vector<EventRow> SqliteTx::finalStandings(int eventId, std::int64_t period, int maxRank) {
  auto q = db_.query(sql::kFinalStandings, eventId, period, maxRank);
  return rows::all(q, rows::readEventRow<Query>);
}

std::array<int, 3> SqliteTx::podiumCounts(int eventId, std::int64_t playerId) {
  // The player is bound first here, the reverse of this method's own parameters. Both are
  // integers, so swapping them would still compile and count for the wrong ids.
  auto q = db_.query(sql::kPodiumCounts, playerId, eventId);
  return rows::readPodiumCounts(q);
}

std::vector<std::int64_t> SqliteTx::unsettledPeriods(int eventId, std::int64_t upTo) {
  auto q = db_.query(sql::kUnsettledPeriods, eventId, upTo);
  // These rows hold just a period in column 0, so a lambda does for the reader.
  return rows::all(q, [](const Query& row) { return row.integer(0); });
}

void SqliteTx::setFinalRank(int eventId, std::int64_t period, std::int64_t playerId, int rank) {
  db_.query(sql::kSetFinalRank, eventId, period, playerId, rank).run();
}

void SqliteTx::markSettled(int eventId, std::int64_t period, std::int64_t at) {
  db_.query(sql::kMarkSettled, eventId, period, at).run();
}

}  // namespace varnok::server
