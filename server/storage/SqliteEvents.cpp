// Event standings in SQLite: one row per player, event and period with the best score, the games
// opened, the team and, once the period is settled, the final rank.
#include "storage/SqliteTx.hpp"

namespace varnok::server {
namespace {

// Holds each player's running result for an event period, derives rankings and team sums from it,
// and records the final outcome. standing() and saveStanding() work as a pair: one reads the row,
// the other writes back the whole new values. Settling goes through unsettledPeriods(),
// setFinalRank() and markSettled(); once a period is marked it is no longer returned, so its ranks
// must be written by then. A final_rank of 0 is the column's default and means that no rank has
// been set.
#define VARNOK_EVENT_ROW                                                                     \
  "SELECT s.player_id, p.username, p.user_char, s.best, s.flag, s.final_rank "              \
  "FROM event_standings s JOIN players p ON p.id = s.player_id "

// Fills EventRow by position, so the columns of VARNOK_EVENT_ROW and the fields of the struct must
// keep the same order.
std::vector<EventRow> readRows(Query& q) {
  std::vector<EventRow> rows;
  while (q.next()) rows.push_back({q.integer(0), q.text(1), q.int32(2), q.int32(3), q.int32(4), q.int32(5)});
  return rows;
}

}  // namespace

EventStanding SqliteTx::standing(int eventId, std::int64_t period, std::int64_t playerId) {
  auto q = db_.query(
      "SELECT id, best, games, flag, final_rank FROM event_standings "
      "WHERE event_id = ?1 AND period = ?2 AND player_id = ?3");
  q.bind(1, eventId).bind(2, period).bind(3, playerId);
  // A player without a row gets a default EventStanding, not an error.
  if (!q.next()) return {};
  return {q.integer(0), q.int32(1), q.int32(2), q.int32(3), q.int32(4)};
}

// The values replace the stored ones: saving best 35 over 40 leaves 35, so the caller has to keep
// the maximum. An update leaves the row's id, and with it the order of ties, and its final_rank as
// they were; s.final_rank is not saved.
void SqliteTx::saveStanding(int eventId, std::int64_t period, std::int64_t playerId, const EventStanding& s) {
  auto q = db_.query(
      "INSERT INTO event_standings (event_id, period, player_id, best, games, flag) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
      "ON CONFLICT (event_id, period, player_id) DO UPDATE SET best = excluded.best, games = excluded.games, "
      "flag = excluded.flag");
  q.bind(1, eventId).bind(2, period).bind(3, playerId).bind(4, s.best).bind(5, s.games).bind(6, s.flag);
  q.run();
}

std::array<std::int64_t, 2> SqliteTx::teamTotals(int eventId, std::int64_t period) {
  auto q = db_.query(
      "SELECT flag, SUM(best) FROM event_standings WHERE event_id = ?1 AND period = ?2 AND flag IN (1, 2) "
      "GROUP BY flag");
  q.bind(1, eventId).bind(2, period);
  // Flag 1 goes to index 0 and flag 2 to index 1; the IN (1, 2) filter keeps the index in range. A
  // team without rows stays at 0.
  std::array<std::int64_t, 2> totals{};
  while (q.next()) totals[static_cast<std::size_t>(q.int32(0) - 1)] = q.integer(1);
  return totals;
}

// Equal scores are ordered by row id, so the player whose row was created first comes first.
std::vector<EventRow> SqliteTx::standings(int eventId, std::int64_t period, int limit) {
  auto q = db_.query(VARNOK_EVENT_ROW
                     "WHERE s.event_id = ?1 AND s.period = ?2 AND s.games > 0 ORDER BY s.best DESC, s.id LIMIT ?3");
  q.bind(1, eventId).bind(2, period).bind(3, limit);
  return readRows(q);
}

std::vector<EventRow> SqliteTx::finalStandings(int eventId, std::int64_t period, int maxRank) {
  auto q = db_.query(VARNOK_EVENT_ROW
                     "WHERE s.event_id = ?1 AND s.period = ?2 AND s.final_rank BETWEEN 1 AND ?3 "
                     "ORDER BY s.final_rank, s.id");
  q.bind(1, eventId).bind(2, period).bind(3, maxRank);
  return readRows(q);
}

// Counts over all periods of the event: final ranks 1, 3 and 1 give {2, 0, 1}.
std::array<int, 3> SqliteTx::podiumCounts(int eventId, std::int64_t playerId) {
  auto q = db_.query(
      "SELECT final_rank, COUNT(*) FROM event_standings WHERE player_id = ?1 AND event_id = ?2 "
      "AND final_rank BETWEEN 1 AND 3 GROUP BY final_rank");
  q.bind(1, playerId).bind(2, eventId);
  std::array<int, 3> counts{};
  while (q.next()) counts[static_cast<std::size_t>(q.int32(0) - 1)] = q.int32(1);
  return counts;
}

// Oldest first, with upTo included. With standings in periods 4, 5 and 6, period 4 settled and
// upTo 5, the result is {5}. A period without standings is never listed.
std::vector<std::int64_t> SqliteTx::unsettledPeriods(int eventId, std::int64_t upTo) {
  auto q = db_.query(
      "SELECT DISTINCT s.period FROM event_standings s WHERE s.event_id = ?1 AND s.period <= ?2 AND NOT EXISTS "
      "(SELECT 1 FROM event_settlements t WHERE t.event_id = ?1 AND t.period = s.period) ORDER BY s.period");
  q.bind(1, eventId).bind(2, upTo);
  std::vector<std::int64_t> periods;
  while (q.next()) periods.push_back(q.integer(0));
  return periods;
}

void SqliteTx::setFinalRank(int eventId, std::int64_t period, std::int64_t playerId, int rank) {
  auto q = db_.query(
      "UPDATE event_standings SET final_rank = ?4 WHERE event_id = ?1 AND period = ?2 AND player_id = ?3");
  q.bind(1, eventId).bind(2, period).bind(3, playerId).bind(4, rank);
  q.run();
}

void SqliteTx::markSettled(int eventId, std::int64_t period, std::int64_t at) {
  // OR IGNORE makes a repeated call harmless: the first settled_at stays.
  auto q = db_.query("INSERT OR IGNORE INTO event_settlements (event_id, period, settled_at) VALUES (?1, ?2, ?3)");
  q.bind(1, eventId).bind(2, period).bind(3, at);
  q.run();
}

}  // namespace varnok::server
