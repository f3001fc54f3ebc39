// Event standings as both backends read them: one row per player, event and period with the best
// score, the games opened, the team and, once the period is settled, the final rank.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "storage/Records.hpp"
#include "storage/RowReading.hpp"
#include "storage/SqlText.hpp"

namespace varnok::server {
namespace rows {

// Pairs column lists and row readers with the SQL on event standings and their settlement. Each
// column list serves twice: it is spelled into a SELECT and it drives the reader, which counts
// columns from 0, so the two cannot drift apart. The team and podium readers instead index by the
// first column and depend on their query's WHERE to keep it in range. Settling goes from the
// unsettled periods through the final ranks to the settlement row.
inline constexpr auto kStandingColumns = std::tuple{
    column<&EventStanding::rowId>("id"),
    column<&EventStanding::best>("best"),
    column<&EventStanding::games>("games"),
    column<&EventStanding::flag>("flag"),
    column<&EventStanding::finalRank>("final_rank"),
};

// The s. and p. prefixes are the table aliases that kEventRowSelect sets; renaming one there
// breaks these names.
inline constexpr auto kEventRowColumns = std::tuple{
    column<&EventRow::playerId>("s.player_id"), column<&EventRow::username>("p.username"),
    column<&EventRow::userChar>("p.user_char"), column<&EventRow::best>("s.best"),
    column<&EventRow::flag>("s.flag"),          column<&EventRow::finalRank>("s.final_rank"),
};

template <RowCursor Cursor>
EventStanding readStanding(const Cursor& row) {
  EventStanding s;
  readColumns(s, kStandingColumns, row, 0);
  return s;
}

template <RowCursor Cursor>
EventRow readEventRow(const Cursor& row) {
  EventRow r;
  readColumns(r, kEventRowColumns, row, 0);
  return r;
}

// Rows of (team 1 or 2, its sum): the sums by team.
template <RowCursor Cursor>
std::array<std::int64_t, 2> readTeamTotals(Cursor& cursor) {
  // Starts at zero because GROUP BY gives no row for a team without standings. Flag 2 with sum 340
  // lands in totals[1]; a flag of 0 would index outside the array, hence the query's flag IN (1,
  // 2).
  std::array<std::int64_t, 2> totals{};
  while (cursor.next()) totals[static_cast<std::size_t>(cursor.integer(0) - 1)] = cursor.integer(1);
  return totals;
}

// Rows of (rank 1 to 3, how often): the counts by rank.
template <RowCursor Cursor>
std::array<int, 3> readPodiumCounts(Cursor& cursor) {
  std::array<int, 3> counts{};
  while (cursor.next())
    counts[static_cast<std::size_t>(cursor.integer(0) - 1)] = static_cast<int>(cursor.integer(1));
  return counts;
}

}  // namespace rows

namespace sql {

inline constexpr auto kEventRowSelect =
    join("SELECT ", rows::columnList<rows::kEventRowColumns>(""),
         " FROM event_standings s JOIN players p ON p.id = s.player_id ");

inline constexpr auto kStanding =
    statement("SELECT ", rows::columnList<rows::kStandingColumns>(""), " FROM event_standings ",
              "WHERE event_id = ?1 AND period = ?2 AND player_id = ?3");
// The new best replaces the old one even when lower, so the caller passes the value to keep.
// final_rank is left as it was.
inline constexpr auto kSaveStanding =
    statement("INSERT INTO event_standings (event_id, period, player_id, best, games, flag) VALUES "
              "(?1, ?2, ?3, ?4, ?5, ?6) ",
              "ON CONFLICT (event_id, period, player_id) DO UPDATE SET best = excluded.best, games "
              "= excluded.games, ",
              "flag = excluded.flag");
inline constexpr auto kTeamTotals = statement("SELECT flag, SUM(best) FROM event_standings WHERE "
                                              "event_id = ?1 AND period = ?2 AND flag IN (1, 2) ",
                                              "GROUP BY flag");
// Equal scores are ordered by row id, lower first.
inline constexpr auto kStandings = statement(
    kEventRowSelect,
    "WHERE s.event_id = ?1 AND s.period = ?2 AND s.games > 0 ORDER BY s.best DESC, s.id LIMIT ?3");
inline constexpr auto kFinalStandings = statement(
    kEventRowSelect, "WHERE s.event_id = ?1 AND s.period = ?2 AND s.final_rank BETWEEN 1 AND ?3 ",
    "ORDER BY s.final_rank, s.id");
// Here the player is ?1 and the event ?2, and the counts span all periods of the event.
inline constexpr auto kPodiumCounts = statement(
    "SELECT final_rank, COUNT(*) FROM event_standings WHERE player_id = ?1 AND event_id = ?2 ",
    "AND final_rank BETWEEN 1 AND 3 GROUP BY final_rank");
// Period ?2 itself is included, and the oldest comes first.
inline constexpr auto kUnsettledPeriods =
    statement("SELECT DISTINCT s.period FROM event_standings s WHERE s.event_id = ?1 AND s.period "
              "<= ?2 AND NOT EXISTS ",
              "(SELECT 1 FROM event_settlements t WHERE t.event_id = ?1 AND t.period = s.period) "
              "ORDER BY s.period");
inline constexpr auto kSetFinalRank = statement("UPDATE event_standings SET final_rank = ?4 WHERE "
                                                "event_id = ?1 AND period = ?2 AND player_id = ?3");
// Marking a period again changes nothing, so the first settled_at stays.
inline constexpr auto kMarkSettled =
    statement("INSERT INTO event_settlements (event_id, period, settled_at) VALUES (?1, ?2, ?3) ",
              "ON CONFLICT (event_id, period) DO NOTHING");

}  // namespace sql
}  // namespace varnok::server
