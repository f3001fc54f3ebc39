// "wsGameEnd": a player's totals for a duel, recorded once. A repeated report (a retry after a
// lost reply) changes nothing and gets the recorded result back. The second report decides.
#include "endpoints/EventBook.hpp"
#include "endpoints/Handlers.hpp"
#include "endpoints/Models.hpp"
#include "rules/DuelRules.hpp"

namespace varnok::server {
namespace {

Totals reportedDuelTotals(const Request& r) {
  Totals t{r.integer("score"), r.integer("shootcount"), r.integer("time")};
  if (t.score < 0 || t.shootCount < 0 || t.time < 0)
    throw badRequest(Text::impossibleResult, "negative totals in wsGameEnd");
  return t;
}

// While the rival has not played the result reads as a win: the game then greets a finished
// series with its winner's fanfare and shows the rival as waiting.
GameEndFigures figuresFor(const Duel& d, int seat) {
  const Seat& mine = d.seats[static_cast<std::size_t>(seat)];
  const Seat& theirs = d.seats[static_cast<std::size_t>(1 - seat)];
  GameEndFigures f;
  f.you = mine.totals;
  // An event game has no rival, so the other seat's figures are left at their defaults.
  if (d.state == DuelState::solo) {
    f.youWin = mine.result == SeatResult::won;
    return f;
  }
  // After a declined invitation nobody will play the other seat, so it does not read as waiting,
  // nor as a win on that ground.
  f.isRivalWaiting = !theirs.reported && d.state != DuelState::rejected;
  if (theirs.reported) f.rival = theirs.totals;
  f.youWin = f.isRivalWaiting || mine.result == SeatResult::won;
  return f;
}

void decide(Call& c, const Duel& d, int seat, const Totals& mine) {
  Totals creator = seat == 0 ? mine : d.seats[0].totals;
  Totals rival = seat == 1 ? mine : d.seats[1].totals;
  DuelOutcome outcome = decideDuel(creator, rival);
  SeatResult creatorResult = outcome == DuelOutcome::draw          ? SeatResult::draw
                             : outcome == DuelOutcome::creatorWins ? SeatResult::won
                                                                   : SeatResult::lost;
  SeatResult rivalResult = outcome == DuelOutcome::draw        ? SeatResult::draw
                           : outcome == DuelOutcome::rivalWins ? SeatResult::won
                                                               : SeatResult::lost;
  c.tx.recordSeat(d.id, seat, mine, seat == 0 ? creatorResult : rivalResult);
  c.tx.setSeatResult(d.id, 1 - seat, seat == 0 ? rivalResult : creatorResult);
  c.tx.setDuelState(d.id, DuelState::finished);
  for (int s = 0; s < 2; ++s) {
    SeatResult r = s == 0 ? creatorResult : rivalResult;
    c.tx.addStats(d.seats[static_cast<std::size_t>(s)].playerId,
                  r == SeatResult::won ? winnerDelta(d.kind) : loserDelta());
  }
}

void record(Call& c, const Duel& d, int seat, const Totals& mine) {
  if (d.state == DuelState::invited && seat == 1) throw refused(Text::acceptInvitationFirst);
  if (d.state == DuelState::expired) throw refused(Text::eventGameExpired);
  if (d.seats[static_cast<std::size_t>(1 - seat)].reported && d.state == DuelState::matched) {
    decide(c, d, seat, mine);
  } else {
    c.tx.recordSeat(d.id, seat, mine, SeatResult::waiting);
  }
}

}  // namespace

Json wsGameEnd(Call& c) {
  auto duel = c.tx.duel(c.request.integer("id"));
  Totals mine = reportedDuelTotals(c.request);
  int seat = duel ? seatOf(*duel, c.me.id) : -1;
  if (seat < 0) throw notFound(Text::gameNotYours);
  if (duel->seats[static_cast<std::size_t>(seat)].reported)
    return gameEndModel(figuresFor(*duel, seat));
  if (duel->state == DuelState::solo) return gameEndModel(reportEventGameRow(c, *duel, mine));
  record(c, *duel, seat, mine);
  return gameEndModel(figuresFor(*c.tx.duel(duel->id), seat));
}

}  // namespace varnok::server
