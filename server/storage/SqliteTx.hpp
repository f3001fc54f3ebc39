// The storage operations on one SQLite connection, inside the transaction that SqliteStorage has
// opened on it. Every statement is a constant SQL text with bound parameters. A reading transaction
// is given its connection's HomeRowCache, a writing one none.
#pragma once

#include "storage/HomeRowCache.hpp"
#include "storage/SqliteConnection.hpp"
#include "storage/Storage.hpp"

namespace varnok::server {

// Has no begin, commit or rollback of its own, so an object is only good for as long as the
// transaction opened around it. It holds a reference and a raw pointer and owns neither the
// connection nor the cache; both must outlive it.
class SqliteTx final : public Tx {
 public:
  SqliteTx(SqliteConnection& connection, HomeRowCache* homes) : db_(connection), homes_(homes) {}

  std::optional<Player> playerByUuid(std::string_view uuid) override;
  std::optional<Player> playerById(std::int64_t id) override;
  std::optional<Player> playerByNameKey(std::string_view nameKey) override;
  // The counts in the result stand for activeDuelCount and invitationCount, so a change to what
  // either of those counts has to be made here as well.
  std::optional<PlayerAtHome> playerAtHome(std::string_view uuid) override;
  std::int64_t insertPlayer(const NewPlayer& player) override;
  // Name and key are passed together because lookup, search and uniqueness go by the key; an old
  // key left behind would keep the old name taken.
  void renamePlayer(std::int64_t id, std::string_view username, std::string_view nameKey) override;
  void setAvatar(std::int64_t id, int userChar) override;
  void addStats(std::int64_t id, const StatsDelta& delta) override;
  std::vector<Player> searchPlayers(std::string_view nameKeyPart, std::int64_t excludeId,
                                    int limit) override;
  std::vector<BoardRow> leaderboard(Board board, int limit) override;

  std::int64_t insertDuel(const NewDuel& duel) override;
  std::optional<Duel> duel(std::int64_t id) override;
  // notCreatedBy keeps players from being paired with a duel they opened themselves. The duel
  // found has to be joined in the same write transaction, or two rivals could take the same seat.
  std::optional<std::int64_t> oldestOpenDuel(int kind, std::int64_t notCreatedBy) override;
  void joinDuel(std::int64_t duelId, std::int64_t rivalId) override;
  void setDuelState(std::int64_t duelId, DuelState state) override;
  void recordSeat(std::int64_t duelId, int seat, const Totals& totals, SeatResult result) override;
  void setSeatResult(std::int64_t duelId, int seat, SeatResult result) override;
  std::vector<DuelView> activeDuels(std::int64_t playerId) override;
  int activeDuelCount(std::int64_t playerId) override;
  std::vector<DuelView> endedDuels(std::int64_t playerId, int limit) override;
  std::vector<DuelView> invitations(std::int64_t playerId) override;
  // Has to agree with activeDuels, endedDuels and invitations; endedLimit cuts only the ended
  // list.
  MyGames myGames(std::int64_t playerId, int endedLimit) override;
  int invitationCount(std::int64_t playerId) override;
  std::optional<std::int64_t> pendingInvitation(std::int64_t fromId, std::int64_t toId) override;
  std::optional<std::int64_t> waitingEventGame(std::int64_t playerId, int eventId) override;
  std::vector<DuelView> duelsOpenedByOthers(std::int64_t playerId, std::int64_t afterId,
                                            int limit) override;
  void expireEventGames(int eventId, std::int64_t period) override;

  std::vector<Player> friends(std::int64_t ownerId) override;
  bool isFriend(std::int64_t ownerId, std::int64_t friendId) override;
  void addFriend(std::int64_t ownerId, std::int64_t friendId, std::int64_t at) override;
  bool removeFriend(std::int64_t ownerId, std::int64_t friendId) override;

  // The result is not an optional, so a caller cannot tell from an empty value that the player has
  // no standing in the period.
  EventStanding standing(int eventId, std::int64_t period, std::int64_t playerId) override;
  void saveStanding(int eventId, std::int64_t period, std::int64_t playerId,
                    const EventStanding& s) override;
  std::array<std::int64_t, 2> teamTotals(int eventId, std::int64_t period) override;
  std::vector<EventRow> standings(int eventId, std::int64_t period, int limit) override;
  std::vector<EventRow> finalStandings(int eventId, std::int64_t period, int maxRank) override;
  std::array<int, 3> podiumCounts(int eventId, std::int64_t playerId) override;
  // Settling starts from this list: setFinalRank for the players of a period, then markSettled. In
  // one write transaction, no period ends up marked with only part of its ranks.
  std::vector<std::int64_t> unsettledPeriods(int eventId, std::int64_t upTo) override;
  void setFinalRank(int eventId, std::int64_t period, std::int64_t playerId, int rank) override;
  void markSettled(int eventId, std::int64_t period, std::int64_t at) override;

 private:
  SqliteConnection& db_;
  // Null in a writing transaction, so every use needs a test first.
  HomeRowCache* homes_;
};

}  // namespace varnok::server
