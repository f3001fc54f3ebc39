// Event standings in PostgreSQL: one row per player, event and period with the best score, the
// games opened, the team and, once the period is settled, the final rank.
#include "storage/PgTx.hpp"

namespace varnok::server {
namespace {

// readRows() reads these six columns by position, 0 to 5, so a column added or moved here must
// change there too. The text ends in a space and leaves s as the standings alias, since each
// caller appends its own WHERE and ORDER BY.
#define VARNOK_PG_EVENT_ROW                                                        \
  "SELECT s.player_id, p.username, p.user_char, s.best, s.flag, s.final_rank "    \
  "FROM event_standings s JOIN players p ON p.id = s.player_id "

std::vector<EventRow> readRows(const PgResult& r) {
  std::vector<EventRow> rows;
  for (int i = 0; i < r.rows(); ++i)
    rows.push_back({r.integer(i, 0), r.text(i, 1), r.int32(i, 2), r.int32(i, 3), r.int32(i, 4), r.int32(i, 5)});
  return rows;
}

}  // namespace

// No row yet gives a default EventStanding, and its rowId of 0 is how a caller tells that from a
// row with zero figures. The SELECT keeps the order of the struct's fields, because the result is
// built from them by position.
EventStanding PgTx::standing(int eventId, std::int64_t period, std::int64_t playerId) {
  PgResult r = db_.run("SELECT id, best, games, flag, final_rank FROM event_standings "
                       "WHERE event_id = $1 AND period = $2 AND player_id = $3",
                       {eventId, period, playerId});
  if (r.empty()) return {};
  return {r.integer(0, 0), r.int32(0, 1), r.int32(0, 2), r.int32(0, 3), r.int32(0, 4)};
}

// Overwrites best, games and flag with the values given; it neither adds nor keeps the higher
// best, so the caller reads standing() first and passes complete figures. The rowId and finalRank
// in s are not written: a rank changes only through setFinalRank().
void PgTx::saveStanding(int eventId, std::int64_t period, std::int64_t playerId, const EventStanding& s) {
  db_.run("INSERT INTO event_standings (event_id, period, player_id, best, games, flag) VALUES ($1, $2, $3, $4, $5, $6) "
          "ON CONFLICT (event_id, period, player_id) DO UPDATE SET best = excluded.best, games = excluded.games, "
          "flag = excluded.flag",
          {eventId, period, playerId, s.best, s.games, s.flag});
}

// Team flag 1 lands in element 0 and flag 2 in element 1; the IN (1, 2) filter also keeps that
// index inside the array. A team without rows forms no group and stays 0: with only two flag 2
// rows, best 30 and 12, the result is {0, 42}.
std::array<std::int64_t, 2> PgTx::teamTotals(int eventId, std::int64_t period) {
  PgResult r = db_.run("SELECT flag, SUM(best) FROM event_standings WHERE event_id = $1 AND period = $2 "
                       "AND flag IN (1, 2) GROUP BY flag",
                       {eventId, period});
  std::array<std::int64_t, 2> totals{};
  for (int i = 0; i < r.rows(); ++i) totals[static_cast<std::size_t>(r.int32(i, 0) - 1)] = r.integer(i, 1);
  return totals;
}

// A row whose games is still 0 is left out. Equal scores are ordered by row id, so the order of
// ties stays the same from call to call.
std::vector<EventRow> PgTx::standings(int eventId, std::int64_t period, int limit) {
  return readRows(db_.run(VARNOK_PG_EVENT_ROW "WHERE s.event_id = $1 AND s.period = $2 AND s.games > 0 "
                                              "ORDER BY s.best DESC, s.id LIMIT $3",
                          {eventId, period, limit}));
}

// maxRank bounds the rank, not the number of rows: if two players share rank 3, a maxRank of 3
// returns both. Rows with rank 0 are not listed.
std::vector<EventRow> PgTx::finalStandings(int eventId, std::int64_t period, int maxRank) {
  return readRows(db_.run(VARNOK_PG_EVENT_ROW "WHERE s.event_id = $1 AND s.period = $2 "
                                              "AND s.final_rank BETWEEN 1 AND $3 ORDER BY s.final_rank, s.id",
                          {eventId, period, maxRank}));
}

// Counts over all periods of the event, with rank 1 in element 0. Final ranks 1, 3 and 3 give {1,
// 0, 2}, the 0 coming from the zeroed array because rank 2 forms no group.
std::array<int, 3> PgTx::podiumCounts(int eventId, std::int64_t playerId) {
  PgResult r = db_.run("SELECT final_rank, COUNT(*) FROM event_standings WHERE player_id = $1 AND event_id = $2 "
                       "AND final_rank BETWEEN 1 AND 3 GROUP BY final_rank",
                       {playerId, eventId});
  std::array<int, 3> counts{};
  for (int i = 0; i < r.rows(); ++i) counts[static_cast<std::size_t>(r.int32(i, 0) - 1)] = r.int32(i, 1);
  return counts;
}

std::vector<std::int64_t> PgTx::unsettledPeriods(int eventId, std::int64_t upTo) {
  // Key 1 of the two-number advisory locks is settlement; the periods are read once it is held.
  if (writing_) db_.run("SELECT pg_advisory_xact_lock(1, $1)", {eventId});
  // Being a separate statement after the lock, this sees the markSettled() row committed by the
  // previous holder, so a period is not settled twice. Only periods with at least one standing
  // appear, oldest first, upTo included.
  PgResult r = db_.run("SELECT DISTINCT s.period FROM event_standings s WHERE s.event_id = $1 AND s.period <= $2 "
                       "AND NOT EXISTS (SELECT 1 FROM event_settlements t WHERE t.event_id = $1 AND t.period = s.period) "
                       "ORDER BY s.period",
                       {eventId, upTo});
  std::vector<std::int64_t> periods;
  for (int i = 0; i < r.rows(); ++i) periods.push_back(r.integer(i, 0));
  return periods;
}

// Updates an existing standing only; for a player without a row in the period it changes nothing.
void PgTx::setFinalRank(int eventId, std::int64_t period, std::int64_t playerId, int rank) {
  db_.run("UPDATE event_standings SET final_rank = $4 WHERE event_id = $1 AND period = $2 AND player_id = $3",
          {eventId, period, playerId, rank});
}

// Once this commits, unsettledPeriods() no longer returns the period, so the ranks belong in the
// same transaction. A second mark keeps the first settled_at, and does not raise a unique
// violation that would undo the whole transaction.
void PgTx::markSettled(int eventId, std::int64_t period, std::int64_t at) {
  db_.run("INSERT INTO event_settlements (event_id, period, settled_at) VALUES ($1, $2, $3) "
          "ON CONFLICT (event_id, period) DO NOTHING",
          {eventId, period, at});
}

}  // namespace varnok::server
