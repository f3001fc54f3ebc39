// Events as the endpoints see them. A player's figures are kept per period: score1 is the best
// score of the current period, score2 the games opened in it, eventLeftScore the allowance.
#include "endpoints/EventBook.hpp"

#include <algorithm>

namespace varnok::server {
namespace {

// Mixes two periods: flag, best and games come from the current one, rank and cup from the last
// finished one. A negative period number means there is none, and a default standing takes its
// place.
Json eventScore(Call& c, const EventDefinition& e, const EventPhase& phase) {
  EventStanding now =
      phase.period >= 0 ? c.tx.standing(e.id, phase.period, c.me.id) : EventStanding{};
  EventStanding last =
      phase.lastFinished >= 0 ? c.tx.standing(e.id, phase.lastFinished, c.me.id) : EventStanding{};
  std::array<int, 3> podium = c.tx.podiumCounts(e.id, c.me.id);
  // lastCup follows the rule by which settlePeriod hands out the allstar cup: final rank 1 and a
  // best score above zero.
  return {{"id", now.rowId},
          {"flag", now.flag},
          {"score1", now.best},
          {"score2", now.games},
          {"lastRank", last.finalRank},
          {"lastCup", last.finalRank == 1 && last.best > 0 ? 1 : 0},
          {"rank1Count", podium[0]},
          {"rank2Count", podium[1]},
          {"rank3Count", podium[2]}};
}

// The winning team is known once the period's play has closed; while it runs there is none.
int winningTeam(const std::array<std::int64_t, 2>& totals, const EventPhase& phase) {
  // Also 0 on a tie: closed totals of 120 to 90 give team 1, 90 to 90 gives 0.
  if (phase.running || phase.period < 0 || totals[0] == totals[1]) return 0;
  return totals[0] > totals[1] ? 1 : 2;
}

}  // namespace

const EventDefinition* eventById(const ServerSettings& settings, int id) {
  for (const EventDefinition& e : settings.events)
    if (e.id == id) return &e;
  return nullptr;
}

// Where several events share a kind, the first in settings order is the one found.
const EventDefinition* eventByKind(const ServerSettings& settings, int kind) {
  for (const EventDefinition& e : settings.events)
    if (e.kind == kind) return &e;
  return nullptr;
}

bool anyEventRunning(const ServerSettings& settings, std::int64_t now) {
  return std::any_of(settings.events.begin(), settings.events.end(),
                     [now](const EventDefinition& e) { return eventPhase(e, now).running; });
}

// Returns a reference, so the empty fallback has to be static; a local string would be gone by the
// time the caller reads it.
const std::string& eventTitle(const ServerSettings& settings, int id, Language language) {
  static const std::string none;
  const EventDefinition* e = eventById(settings, id);
  return e ? e->titleIn(language) : none;
}

bool playsOnDevice(int kind) { return kind == 13 || kind == 15; }

// A games value of 0 means no limit. With 3, a player who has opened 2 may open another, and one
// who has opened 3 may not.
bool anotherGameAllowed(const EventDefinition& e, const EventPhase& phase, const EventStanding& s) {
  return phase.running && (e.games == 0 || s.games < e.games);
}

Json eventModel(Call& c, const EventDefinition& e) {
  EventPhase phase = eventPhase(e, c.now);
  // Stays at zero for other kinds and before the first period, which winningTeam then reads as a
  // tie.
  std::array<std::int64_t, 2> teams{};
  if (e.kind == kTeamEventKind && phase.period >= 0) teams = c.tx.teamTotals(e.id, phase.period);
  return {{"id", e.id},
          {"name", e.name},
          {"scenes", e.scenes},
          {"gameType", e.kind},
          {"eventRun", phase.running},
          {"eventActive", phase.active},
          {"repeatTime", static_cast<double>(e.period)},
          {"eventLeftScore", e.games},
          {"eventFlagWin", winningTeam(teams, phase)},
          {"eventFlagScore1", teams[0]},
          {"eventFlagScore2", teams[1]},
          {"score", eventScore(c, e, phase)},
          {"timeLeft", phase.timeLeft}};
}

// Works on a local copy of the standing and saves it only after the last check, so a refused
// opening neither uses up a game nor fixes a team.
Json openEventGame(Call& c, const EventDefinition& e, int flagSent, bool asMyGamesRow) {
  EventPhase phase = eventPhase(e, c.now);
  if (!phase.running) throw eventReload(Text::eventPeriodEnded);
  EventStanding s = c.tx.standing(e.id, phase.period, c.me.id);
  // The flag sent counts only while the player has no team; later ones are ignored. wsEventGame
  // passes 0, so there the team must have been chosen beforehand.
  if (e.kind == kTeamEventKind && s.flag == 0) {
    if (flagSent != 1 && flagSent != 2) throw refused(Text::chooseTeamFirst);
    s.flag = flagSent;
  }
  if (c.tx.waitingEventGame(c.me.id, e.id)) throw eventGameWaiting(Text::eventGameWaiting);
  if (!anotherGameAllowed(e, phase, s)) throw refused(Text::eventGamesUsedUp);
  // Counted on opening, not on reporting, so a game never finished still uses the allowance.
  // wsEventGameEnd relies on this count to tell that a game was started.
  ++s.games;
  c.tx.saveStanding(e.id, phase.period, c.me.id, s);
  if (!asMyGamesRow) return successModel(1, say(c, Text::goodLuck));
  // The period is stored with the duel, so that a result arriving in a later period can be told
  // apart and turned away.
  c.tx.insertDuel({e.kind, e.scenes, DuelState::solo, c.me.id, 0, e.id, phase.period, c.now});
  return successModel(1, say(c, Text::eventGameReady));
}

GameEndFigures reportEventGameRow(Call& c, const Duel& duel, const Totals& totals) {
  const EventDefinition* e = eventById(c.context.settings, duel.eventId);
  // The check below also guards the later uses of e: a missing event takes the default phase,
  // which has to count as not running.
  EventPhase phase = e ? eventPhase(*e, c.now) : EventPhase{};
  if (!phase.running || phase.period != duel.eventPeriod) throw eventReload(Text::resultTooLate);
  EventStanding s = c.tx.standing(e->id, phase.period, c.me.id);
  // Compared before best is raised, and strictly: with a best of 40, another 40 is recorded as
  // lost. The recorded seat result lets wsGameEnd give a retry the same youWin.
  bool newBest = totals.score > s.best;
  s.best = std::max(s.best, totals.score);
  c.tx.saveStanding(e->id, phase.period, c.me.id, s);
  c.tx.recordSeat(duel.id, 0, totals, newBest ? SeatResult::won : SeatResult::lost);
  GameEndFigures f;
  f.you = totals;
  f.youWin = newBest;
  return f;
}

}  // namespace varnok::server
