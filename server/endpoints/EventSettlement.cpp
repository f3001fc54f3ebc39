// Period settlement. It runs lazily, at the first request after a period's play closes, and is
// safe to repeat: a settled period is marked in the same transaction and never settled again.
#include "endpoints/EventSettlement.hpp"

#include <climits>

#include "rules/DuelRules.hpp"
#include "rules/EventCalendar.hpp"

namespace varnok::server {
namespace {

StatsDelta allstarCup() {
  StatsDelta d;
  d.cups[static_cast<std::size_t>(Cup::allstar)] = 1;
  d.points = kAllstarPoints;
  return d;
}

void settlePeriod(Tx& tx, const EventDefinition& e, std::int64_t period, std::int64_t now) {
  // Asks for all rows, because each player needs a final rank. Scores of 50, 50 and 30 rank 1, 1
  // and 3, and both leaders get the cup.
  std::vector<EventRow> rows = tx.standings(e.id, period, INT_MAX);
  int rank = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i == 0 || rows[i].best != rows[i - 1].best) rank = static_cast<int>(i) + 1;
    tx.setFinalRank(e.id, period, rows[i].playerId, rank);
    if (rank == 1 && rows[i].best > 0) tx.addStats(rows[i].playerId, allstarCup());
  }
  tx.expireEventGames(e.id, period);
  tx.markSettled(e.id, period, now);
}

}  // namespace

// LLONG_MIN makes the first check look at each event, so periods left unsettled before a restart
// are caught up.
EventSettlement::EventSettlement(const ServerSettings& settings, Storage& storage)
    : settings_(settings), storage_(storage), settledThrough_(settings.events.size(), LLONG_MIN) {}

void EventSettlement::settleDue(std::int64_t now) {
  // Callers that pass this test together queue on the mutex; the later ones find settledThrough_
  // up to date and write nothing.
  if (now < nextCheck_.load(std::memory_order_acquire)) return;
  std::lock_guard lock(mutex_);
  std::int64_t next = LLONG_MAX;
  for (std::size_t i = 0; i < settings_.events.size(); ++i) {
    settleEvent(i, now);
    EventPhase phase = eventPhase(settings_.events[i], now);
    // The earliest change among the events wins: at 1000, with 60 and 300 seconds left, the next
    // check is due at 1060.
    if (phase.timeLeft > 0) next = std::min(next, now + phase.timeLeft);
  }
  // Stored last, so if settling throws, the old time stands and the next request tries again.
  nextCheck_.store(next, std::memory_order_release);
}

void EventSettlement::settleEvent(std::size_t index, std::int64_t now) {
  const EventDefinition& e = settings_.events[index];
  std::int64_t lastFinished = eventPhase(e, now).lastFinished;
  if (lastFinished <= settledThrough_[index]) return;
  if (lastFinished >= 0) {
    storage_.write([&](Tx& tx) {
      for (std::int64_t period : tx.unsettledPeriods(e.id, lastFinished))
        settlePeriod(tx, e, period, now);
    });
  }
  // Moves on only after the write has returned, for the same reason. Needs mutex_ held.
  settledThrough_[index] = lastFinished;
}

}  // namespace varnok::server
