// Duels as both backends read them: the columns a duel, a seat and a player's view of a duel are
// read from, the conditions of the my-games lists by duel state, and the statements on the duels
// and duel_seats tables. A duel row has one seat row per player (seat 0 the creator, seat 1 the
// rival), so that each list is one indexed walk over the player's seats.
#pragma once

#include "storage/Records.hpp"
#include "storage/RowReading.hpp"
#include "storage/SqlText.hpp"

namespace varnok::server {
namespace rows {

inline constexpr auto kDuelColumns = std::tuple{
    column<&Duel::id>("id"),
    column<&Duel::kind>("kind"),
    column<&Duel::scenes>("scenes"),
    column<&Duel::state>("state"),
    column<&Duel::eventId>("event_id"),
    column<&Duel::eventPeriod>("event_period"),
    column<&Duel::createdAt>("created_at"),
};

inline constexpr auto kSeatColumns = std::tuple{
    column<&Seat::playerId>("player_id"),
    column<&Seat::reported>("reported"),
    column<&Seat::totals, &Totals::score>("score"),
    column<&Seat::totals, &Totals::shootCount>("shoot_count"),
    column<&Seat::totals, &Totals::time>("time"),
    column<&Seat::result>("result"),
};

// What the view adds to the duel: the player's seat (s), the opponent (op) and the creator (cp).
inline constexpr auto kViewColumns = std::tuple{
    column<&DuelView::mySeat>("s.seat"),
    column<&DuelView::opponentName>("op.username"),
    column<&DuelView::opponentChar>("op.user_char"),
    column<&DuelView::creatorName>("cp.username"),
    column<&DuelView::creatorChar>("cp.user_char"),
};

// A view row: the duel (d), the view's own columns, the creator's seat (c), the rival's (r).
inline constexpr int kDuelViewColumnCount =
    countOf(kDuelColumns) + countOf(kViewColumns) + 2 * countOf(kSeatColumns);

// A seat from the columns at first; no one's seat (playerId 0) when the rival's is still empty.
template <RowCursor Cursor>
Seat readSeat(const Cursor& row, int first) {
  Seat seat;
  if (!row.isNull(first)) readColumns(seat, kSeatColumns, row, first);
  return seat;
}

template <RowCursor Cursor>
DuelView readDuelView(const Cursor& row) {
  DuelView v;
  int next = readColumns(v.duel, kDuelColumns, row, 0);
  next = readColumns(v, kViewColumns, row, next);
  v.duel.seats[0] = readSeat(row, next);
  v.duel.seats[1] = readSeat(row, next + countOf(kSeatColumns));
  return v;
}

}  // namespace rows

namespace sql {

// The duel seen from seat s of the player: both seats, the opponent's and the creator's names,
// in the order of readDuelView.
inline constexpr auto kDuelView = join(
    "SELECT ", rows::columnList<rows::kDuelColumns>("d."), ", ",
    rows::columnList<rows::kViewColumns>(""), ", ", rows::columnList<rows::kSeatColumns>("c."),
    ", ", rows::columnList<rows::kSeatColumns>("r."), " ",
    "FROM duel_seats s JOIN duels d ON d.id = s.duel_id "
    "JOIN duel_seats c ON c.duel_id = d.id AND c.seat = 0 "
    "LEFT JOIN duel_seats r ON r.duel_id = d.id AND r.seat = 1 "
    "LEFT JOIN players op ON op.id = (CASE s.seat WHEN 0 THEN r.player_id ELSE c.player_id END) "
    "JOIN players cp ON cp.id = c.player_id ");

// The states as ranges where they can be, not IN (...), for which SQLite would fill a temporary
// table at every run: open, invited and matched are the first three (Records.hpp).
inline constexpr auto kWaitingState =
    join("(d.state <= ", DuelState::matched, " OR d.state = ", DuelState::solo, ")");

// Waiting for the player: not reported, and open, matched, an event game, or the player's own
// invitation (the inviter may play before the answer).
inline constexpr auto kActiveWhere =
    join("WHERE s.player_id = ?1 AND s.reported = 0 AND ", kWaitingState, " AND (d.state <> ",
         DuelState::invited, " OR s.seat = 0) ");
inline constexpr auto kInviteWhere = join(
    "WHERE s.player_id = ?1 AND s.seat = 1 AND s.reported = 0 AND d.state = ", DuelState::invited,
    " ");
// Played or declined: the player's reported seats, and the inviter's seat of a declined duel.
inline constexpr auto kEndedWhere =
    join("WHERE s.player_id = ?1 AND (s.reported = 1 OR (d.state = ", DuelState::rejected,
         " AND s.seat = 0)) ");
inline constexpr auto kSeatsWithDuels = join("FROM duel_seats s JOIN duels d ON d.id = s.duel_id ");

inline constexpr auto kDuelById = statement(kDuelView, "WHERE s.duel_id = ?1 AND s.seat = 0");
inline constexpr auto kOldestOpenDuelText =
    join("SELECT d.id FROM duels d JOIN duel_seats c ON c.duel_id = d.id AND c.seat = 0 WHERE "
         "d.state = ",
         DuelState::open, " AND d.kind = ?1 AND c.player_id <> ?2 ORDER BY d.id LIMIT 1");
inline constexpr auto kOldestOpenDuel = statement(kOldestOpenDuelText);
inline constexpr auto kSetDuelState = statement("UPDATE duels SET state = ?2 WHERE id = ?1");
inline constexpr auto kRecordSeat = statement(
    "UPDATE duel_seats SET reported = 1, score = ?3, shoot_count = ?4, time = ?5, result = ?6 ",
    "WHERE duel_id = ?1 AND seat = ?2");
inline constexpr auto kSetSeatResult =
    statement("UPDATE duel_seats SET result = ?3 WHERE duel_id = ?1 AND seat = ?2");
inline constexpr auto kActiveDuels = statement(kDuelView, kActiveWhere, "ORDER BY d.id");
inline constexpr auto kActiveDuelCount =
    statement("SELECT COUNT(*) ", kSeatsWithDuels, kActiveWhere);
inline constexpr auto kEndedDuels =
    statement(kDuelView, kEndedWhere, "ORDER BY d.id DESC LIMIT ?2");
inline constexpr auto kInvitations = statement(kDuelView, kInviteWhere, "ORDER BY d.id");
inline constexpr auto kInvitationCount =
    statement("SELECT COUNT(*) ", kSeatsWithDuels, kInviteWhere);
inline constexpr auto kPendingInvitation =
    statement("SELECT d.id FROM duel_seats r JOIN duels d ON d.id = r.duel_id ",
              "JOIN duel_seats c ON c.duel_id = d.id AND c.seat = 0 ",
              "WHERE r.player_id = ?2 AND r.seat = 1 AND d.state = ", DuelState::invited,
              " AND c.player_id = ?1 ORDER BY d.id LIMIT 1");
inline constexpr auto kWaitingEventGame =
    statement("SELECT d.id ", kSeatsWithDuels,
              "WHERE s.player_id = ?1 AND s.reported = 0 AND d.state = ", DuelState::solo,
              " AND d.event_id = ?2 ORDER BY d.id LIMIT 1");
inline constexpr auto kDuelsOpenedByOthers = statement(
    kDuelView, "WHERE s.player_id = ?1 AND s.seat = 1 AND s.duel_id > ?2 ORDER BY d.id LIMIT ?3");
// An event game nobody played before its period closed.
inline constexpr auto kExpireEventGames = statement(
    "UPDATE duels SET state = ", DuelState::expired,
    " WHERE event_id = ?1 AND event_period = ?2 AND state = ", DuelState::solo,
    " AND EXISTS (SELECT 1 FROM duel_seats s WHERE s.duel_id = duels.id AND s.reported = 0)");

}  // namespace sql
}  // namespace varnok::server
