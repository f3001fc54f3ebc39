// Opening and reporting event games: "wsEventNewGame" (the hub's play and the result screen's
// play again), "wsEventGame" (the event game picker) and "wsEventGameEnd" (a series played at
// once on the device).
#include <algorithm>

#include "endpoints/EventBook.hpp"
#include "endpoints/Handlers.hpp"

namespace varnok::server {
namespace {

Totals reportedEventTotals(const Request& r) {
  Totals t{r.integer("score"), r.integer("shootcount"), r.integer("time")};
  if (t.score < 0 || t.shootCount < 0 || t.time < 0)
    throw badRequest(Text::impossibleResult, "negative totals in wsEventGameEnd");
  return t;
}

// A series played on the device completes the event game waiting in the my-games list, if any:
// the result screen's play again starts every kind at once.
void completeWaitingRow(Call& c, const EventDefinition& e, const EventPhase& phase, const Totals& t,
                        bool newBest) {
  auto waiting = c.tx.waitingEventGame(c.me.id, e.id);
  if (!waiting) return;
  auto duel = c.tx.duel(*waiting);
  if (duel && duel->eventPeriod == phase.period)
    c.tx.recordSeat(duel->id, 0, t, newBest ? SeatResult::won : SeatResult::lost);
}

}  // namespace

Json wsEventNewGame(Call& c) {
  int kind = c.request.integer("gameType");
  int flag = c.request.integer("flag");
  c.request.integer("point");
  const EventDefinition* e = eventByKind(c.context.settings, kind);
  if (!e) throw notFound(Text::noSuchEvent);
  return openEventGame(c, *e, flag, !playsOnDevice(e->kind));
}

Json wsEventGame(Call& c) {
  int page = c.request.integer("gameType");
  c.request.integer("point");
  const auto& events = c.context.settings.events;
  if (page < 0 || static_cast<std::size_t>(page) >= events.size())
    throw notFound(Text::noSuchEventGame);
  return openEventGame(c, events[static_cast<std::size_t>(page)], 0, true);
}

Json wsEventGameEnd(Call& c) {
  int kind = c.request.integer("gameType");
  c.request.integer("id");
  Totals t = reportedEventTotals(c.request);
  const EventDefinition* e = eventByKind(c.context.settings, kind);
  if (!e) throw notFound(Text::noSuchEvent);
  EventPhase phase = eventPhase(*e, c.now);
  if (!phase.running) throw eventReload(Text::resultTooLate);
  EventStanding s = c.tx.standing(e->id, phase.period, c.me.id);
  if (s.games == 0) throw refused(Text::startEventGameFirst);
  bool newBest = t.score > s.best;
  s.best = std::max(s.best, t.score);
  c.tx.saveStanding(e->id, phase.period, c.me.id, s);
  completeWaitingRow(c, *e, phase, t, newBest);
  return successModel(1, anotherGameAllowed(*e, phase, s) ? "True" : "False");
}

}  // namespace varnok::server
