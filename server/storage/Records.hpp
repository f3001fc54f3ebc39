// The plain records that the server's storage hands in and out: players, duels with their two
// seats, friends and event standings. No storage detail (tables, SQL) shows through them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace varnok::server {

// Cups won, by the kinds of the online leaderboard: bronze, silver, gold, allstar.
enum class Cup { bronze = 0, silver = 1, gold = 2, allstar = 3 };
constexpr int kCupKinds = 4;

struct Player {
  std::int64_t id = 0;
  std::string uuid;
  std::string username;
  int userChar = 0;
  bool uChanged = false;
  int played = 0;
  int winCount = 0;
  int points = 0;
  std::array<int, kCupKinds> cups{};
};

// A player with the duels that wait for them (to play or to answer), as the profile shows it.
struct PlayerAtHome {
  Player player;
  int waiting = 0;
};

struct NewPlayer {
  std::string uuid;
  std::string username;
  std::string nameKey;
  std::int64_t createdAt = 0;
};

// What one finished duel (or won event period) adds to a player's record.
struct StatsDelta {
  int played = 0;
  int wins = 0;
  std::array<int, kCupKinds> cups{};
  int points = 0;
};

// The five boards of the online leaderboard, by their leaderboardType.
enum class Board { bronze = 0, silver = 1, gold = 2, allstar = 3, totalPoint = 4 };
constexpr int kBoards = 5;

struct BoardRow {
  std::string username;
  int score = 0;
  int userChar = 0;
};

enum class DuelState {
  open = 0,      // a random duel waiting for a second player
  invited = 1,   // a friendly duel waiting for the invited player's answer
  matched = 2,   // both players are in
  rejected = 3,  // the invited player said no
  finished = 4,  // both players have reported
  solo = 5,      // an event game: one player, no rival
  expired = 6,   // an event game whose period closed before it was played
};
// The numbers are what the databases hold: never renumber a state. The statements also count on
// open, invited and matched coming first (DuelRows.hpp).
static_assert(static_cast<int>(DuelState::open) == 0 && static_cast<int>(DuelState::invited) == 1 &&
              static_cast<int>(DuelState::matched) == 2 &&
              static_cast<int>(DuelState::rejected) == 3 &&
              static_cast<int>(DuelState::finished) == 4 &&
              static_cast<int>(DuelState::solo) == 5 && static_cast<int>(DuelState::expired) == 6);

// A seat's result code as the my-games list shows it (gameResult).
enum class SeatResult { lost = 0, won = 1, draw = 2, waiting = 3, declined = 4 };

struct Totals {
  int score = 0;
  int shootCount = 0;
  int time = 0;
};

// One player's place in a duel: seat 1 opened it, seat 2 joined or was invited.
struct Seat {
  std::int64_t playerId = 0;
  bool reported = false;
  Totals totals;
  SeatResult result = SeatResult::lost;
};

struct Duel {
  std::int64_t id = 0;
  int kind = 0;
  std::string scenes;
  DuelState state = DuelState::open;
  int eventId = 0;  // 0 for duels; the event's number for event games
  std::int64_t eventPeriod = 0;
  std::int64_t createdAt = 0;
  std::array<Seat, 2> seats{};  // [0] the creator, [1] the rival (playerId 0 while none)
};

// The player's seat in the duel (0 or 1), or -1 when they have none.
inline int seatOf(const Duel& duel, std::int64_t playerId) {
  for (int s = 0; s < 2; ++s)
    if (duel.seats[static_cast<std::size_t>(s)].playerId == playerId) return s;
  return -1;
}

struct NewDuel {
  int kind = 0;
  std::string scenes;
  DuelState state = DuelState::open;
  std::int64_t creatorId = 0;
  std::int64_t rivalId = 0;  // 0 for none yet
  int eventId = 0;
  std::int64_t eventPeriod = 0;
  std::int64_t createdAt = 0;
};

// A duel as one of its players sees it in a list.
struct DuelView {
  Duel duel;
  int mySeat = 0;  // 0 or 1, index into duel.seats
  std::string opponentName;
  int opponentChar = 0;
  int creatorChar = 0;
  std::string creatorName;
};

// The three lists of the my-games screen: activeDuels, endedDuels and invitations of Tx.
struct MyGames {
  std::vector<DuelView> active;
  std::vector<DuelView> ended;
  std::vector<DuelView> invitations;
};

// A player's figures in one period of one event.
struct EventStanding {
  std::int64_t rowId = 0;  // 0 while the player has none in this period
  int best = 0;
  int games = 0;
  int flag = 0;
  int finalRank = 0;
};

struct EventRow {
  std::int64_t playerId = 0;
  std::string username;
  int userChar = 0;
  int best = 0;
  int flag = 0;
  int finalRank = 0;
};

}  // namespace varnok::server
