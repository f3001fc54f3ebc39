// The narrow interface between the server's rules and where their data lives. A request's work
// runs inside one transaction (Tx): all of it is kept, or none of it. The backends are SQLite (one
// server on one file) and PostgreSQL (any number of servers on one database).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "storage/Records.hpp"

namespace varnok::server {

// The backend could not do its work (disk full, database locked for too long, damaged file).
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Tx {
 public:
  virtual ~Tx() = default;

  // Players. A name key is the username folded for comparison; it is unique.
  virtual std::optional<Player> playerByUuid(std::string_view uuid) = 0;
  virtual std::optional<Player> playerById(std::int64_t id) = 0;
  virtual std::optional<Player> playerByNameKey(std::string_view nameKey) = 0;
  // The player with activeDuelCount + invitationCount, in one lookup (the profile, every poll).
  virtual std::optional<PlayerAtHome> playerAtHome(std::string_view uuid) = 0;
  virtual std::int64_t insertPlayer(const NewPlayer& player) = 0;
  virtual void renamePlayer(std::int64_t id, std::string_view username,
                            std::string_view nameKey) = 0;
  virtual void setAvatar(std::int64_t id, int userChar) = 0;
  virtual void addStats(std::int64_t id, const StatsDelta& delta) = 0;
  // Players whose name key contains the text, by name key, without the one excluded.
  virtual std::vector<Player> searchPlayers(std::string_view nameKeyPart, std::int64_t excludeId,
                                            int limit) = 0;
  // Best first, only players with a score above 0; ties by the older account first.
  virtual std::vector<BoardRow> leaderboard(Board board, int limit) = 0;

  // Duels.
  virtual std::int64_t insertDuel(const NewDuel& duel) = 0;
  virtual std::optional<Duel> duel(std::int64_t id) = 0;
  virtual std::optional<std::int64_t> oldestOpenDuel(int kind, std::int64_t notCreatedBy) = 0;
  virtual void joinDuel(std::int64_t duelId, std::int64_t rivalId) = 0;
  virtual void setDuelState(std::int64_t duelId, DuelState state) = 0;
  virtual void recordSeat(std::int64_t duelId, int seat, const Totals& totals,
                          SeatResult result) = 0;
  virtual void setSeatResult(std::int64_t duelId, int seat, SeatResult result) = 0;
  // The duels that wait for the player to play, oldest first.
  virtual std::vector<DuelView> activeDuels(std::int64_t playerId) = 0;
  virtual int activeDuelCount(std::int64_t playerId) = 0;
  // Played or declined duels, newest first.
  virtual std::vector<DuelView> endedDuels(std::int64_t playerId, int limit) = 0;
  // Friendly duels that wait for the player's answer, oldest first.
  virtual std::vector<DuelView> invitations(std::int64_t playerId) = 0;
  // The three lists above at once (the my-games screen), with endedLimit ended duels.
  virtual MyGames myGames(std::int64_t playerId, int endedLimit) = 0;
  virtual int invitationCount(std::int64_t playerId) = 0;
  virtual std::optional<std::int64_t> pendingInvitation(std::int64_t fromId, std::int64_t toId) = 0;
  virtual std::optional<std::int64_t> waitingEventGame(std::int64_t playerId, int eventId) = 0;
  // Duels of the player that another player opened, with an id above afterId, oldest first.
  virtual std::vector<DuelView> duelsOpenedByOthers(std::int64_t playerId, std::int64_t afterId,
                                                    int limit) = 0;
  virtual void expireEventGames(int eventId, std::int64_t period) = 0;

  // Friends, in the order they were added.
  virtual std::vector<Player> friends(std::int64_t ownerId) = 0;
  virtual bool isFriend(std::int64_t ownerId, std::int64_t friendId) = 0;
  virtual void addFriend(std::int64_t ownerId, std::int64_t friendId, std::int64_t at) = 0;
  virtual bool removeFriend(std::int64_t ownerId, std::int64_t friendId) = 0;

  // Events, by event number and period number.
  virtual EventStanding standing(int eventId, std::int64_t period, std::int64_t playerId) = 0;
  virtual void saveStanding(int eventId, std::int64_t period, std::int64_t playerId,
                            const EventStanding& s) = 0;
  // The sums of the best scores of each team's players: [0] team 1, [1] team 2.
  virtual std::array<std::int64_t, 2> teamTotals(int eventId, std::int64_t period) = 0;
  // Players who played in the period, best first (ties by the earlier standing).
  virtual std::vector<EventRow> standings(int eventId, std::int64_t period, int limit) = 0;
  // A settled period's players ranked 1 to maxRank, by rank.
  virtual std::vector<EventRow> finalStandings(int eventId, std::int64_t period, int maxRank) = 0;
  // How often the player finished first, second and third in the event.
  virtual std::array<int, 3> podiumCounts(int eventId, std::int64_t playerId) = 0;
  // Periods up to and including upTo that have players and are not settled yet, oldest first.
  virtual std::vector<std::int64_t> unsettledPeriods(int eventId, std::int64_t upTo) = 0;
  virtual void setFinalRank(int eventId, std::int64_t period, std::int64_t playerId, int rank) = 0;
  virtual void markSettled(int eventId, std::int64_t period, std::int64_t at) = 0;
};

class Storage {
 public:
  virtual ~Storage() = default;
  // Runs work in a transaction that only reads. Throws StorageError when the backend fails. A
  // backend may run work again (when what it first read changed before the rest could be read
  // with it), so, as for write, work keeps nothing of a run but what the next run overwrites.
  virtual void read(const std::function<void(Tx&)>& work) = 0;
  // Runs work in a transaction that may write; commits when work returns and rolls back when it
  // throws (the exception then goes on to the caller). Writes are serializable, also between
  // server processes that share the database: the rules read and then change (a seat not yet
  // reported, a duel still open, a name still free), so two requests at once must end as if one
  // ran after the other. A backend that cannot promise this by itself locks or retries here; one
  // that retries rolls back and runs work again on the new data, so work keeps nothing of a run
  // but through the Tx (or what the next run overwrites).
  virtual void write(const std::function<void(Tx&)>& work) = 0;
  // Whether the database answers a trivial query now; never throws.
  virtual bool answers() = 0;
};

}  // namespace varnok::server
