// Players, their friends and the leaderboards as both backends read them: the columns a player
// is read from, and the statements on the players and friends tables.
#pragma once

#include <cstddef>

#include "storage/DuelRows.hpp"
#include "storage/Records.hpp"
#include "storage/RowReading.hpp"
#include "storage/SqlText.hpp"

namespace varnok::server {
namespace rows {

inline constexpr std::size_t kBronze = static_cast<std::size_t>(Cup::bronze);
inline constexpr std::size_t kSilver = static_cast<std::size_t>(Cup::silver);
inline constexpr std::size_t kGold = static_cast<std::size_t>(Cup::gold);
inline constexpr std::size_t kAllstar = static_cast<std::size_t>(Cup::allstar);

inline constexpr auto kPlayerColumns = std::tuple{
    column<&Player::id>("id"),
    column<&Player::uuid>("uuid"),
    column<&Player::username>("username"),
    column<&Player::userChar>("user_char"),
    column<&Player::uChanged>("u_changed"),
    column<&Player::played>("played"),
    column<&Player::winCount>("win_count"),
    column<&Player::points>("points"),
    element<&Player::cups, kBronze>("bronze"),
    element<&Player::cups, kSilver>("silver"),
    element<&Player::cups, kGold>("gold"),
    element<&Player::cups, kAllstar>("allstar"),
};

template <RowCursor Cursor>
Player readPlayer(const Cursor& row) {
  Player p;
  readColumns(p, kPlayerColumns, row, 0);
  return p;
}

// A player's columns and then the count of the duels waiting for them.
template <RowCursor Cursor>
PlayerAtHome readPlayerAtHome(const Cursor& row) {
  return {readPlayer(row), static_cast<int>(row.integer(countOf(kPlayerColumns)))};
}

// username, the board's score, user_char.
template <RowCursor Cursor>
BoardRow readBoardRow(const Cursor& row) {
  return {row.text(0), static_cast<int>(row.integer(1)), static_cast<int>(row.integer(2))};
}

}  // namespace rows

namespace sql {

inline constexpr auto kPlayerList = rows::columnList<rows::kPlayerColumns>("p.");

inline constexpr auto kPlayerByUuid =
    statement("SELECT ", kPlayerList, " FROM players p WHERE p.uuid = ?1");
inline constexpr auto kPlayerById =
    statement("SELECT ", kPlayerList, " FROM players p WHERE p.id = ?1");
inline constexpr auto kPlayerByNameKey =
    statement("SELECT ", kPlayerList, " FROM players p WHERE p.name_key = ?1");
// Waiting: the player's unreported seats of a duel that is open, an invitation (the inviter's
// seat is active, the invited player's an invitation), matched or an event game.
inline constexpr auto kPlayerAtHome =
    statement("SELECT ", kPlayerList,
              ", (SELECT COUNT(*) FROM duel_seats s JOIN duels d ON d.id = s.duel_id ",
              "WHERE s.player_id = p.id AND s.reported = 0 AND ", kWaitingState,
              ") FROM players p WHERE p.uuid = ?1");
inline constexpr auto kInsertPlayer = statement("INSERT INTO players (uuid, username, name_key, "
                                                "created_at) VALUES (?1, ?2, ?3, ?4) RETURNING id");
inline constexpr auto kRenamePlayer =
    statement("UPDATE players SET username = ?2, name_key = ?3, u_changed = 1 WHERE id = ?1");
inline constexpr auto kSetAvatar = statement("UPDATE players SET user_char = ?2 WHERE id = ?1");
inline constexpr auto kAddStats = statement(
    "UPDATE players SET played = played + ?2, win_count = win_count + ?3, bronze = bronze + ?4, ",
    "silver = silver + ?5, gold = gold + ?6, allstar = allstar + ?7, points = points + ?8 WHERE id "
    "= ?1");

// One statement per board, by Board: the column is chosen from this table, never from the request.
inline constexpr Statement<128> kBoardStatements[kBoards] = {
    widened<128>(statement("SELECT username, bronze, user_char FROM players WHERE bronze > 0 ORDER "
                           "BY bronze DESC, id LIMIT ?1")),
    widened<128>(statement("SELECT username, silver, user_char FROM players WHERE silver > 0 ORDER "
                           "BY silver DESC, id LIMIT ?1")),
    widened<128>(statement("SELECT username, gold, user_char FROM players WHERE gold > 0 ORDER BY "
                           "gold DESC, id LIMIT ?1")),
    widened<128>(statement("SELECT username, allstar, user_char FROM players WHERE allstar > 0 "
                           "ORDER BY allstar DESC, id LIMIT ?1")),
    widened<128>(statement("SELECT username, points, user_char FROM players WHERE points > 0 ORDER "
                           "BY points DESC, id LIMIT ?1")),
};

inline constexpr auto kFriends =
    statement("SELECT ", kPlayerList, " FROM friends f JOIN players p ON p.id = f.friend_id ",
              "WHERE f.owner_id = ?1 ORDER BY f.id");
inline constexpr auto kIsFriend =
    statement("SELECT 1 FROM friends WHERE owner_id = ?1 AND friend_id = ?2");
inline constexpr auto kAddFriend =
    statement("INSERT INTO friends (owner_id, friend_id, added_at) VALUES (?1, ?2, ?3)");
inline constexpr auto kRemoveFriend =
    statement("DELETE FROM friends WHERE owner_id = ?1 AND friend_id = ?2");

}  // namespace sql
}  // namespace varnok::server
