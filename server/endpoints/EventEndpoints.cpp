// The event hub's reads and the team choice: "wsEvent", "wsEventLeaderboard" and
// "wsEventSetUserFlag". A team is chosen once per period and cannot be changed in it.
#include "endpoints/EventBook.hpp"
#include "endpoints/Handlers.hpp"

namespace varnok::server {
namespace {

constexpr int kStandingRows = 100;

// The field is a parameter because endpoints may name the kind differently; wsEventLeaderboard
// sends it as "eventGameType".
const EventDefinition& eventOfKind(Call& c, std::string_view field) {
  const EventDefinition* e = eventByKind(c.context.settings, c.request.integer(field));
  if (!e) throw notFound(Text::noSuchEvent);
  return *e;
}

Json rankedRows(const std::vector<EventRow>& rows, int winners, bool useFinalRank) {
  Json list = Json::array();
  int rank = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Equal scores share a rank and the next score skips ahead: 90, 80, 80, 70 get ranks 1, 2, 2,
    // 4. This needs rows sorted by best score.
    if (i == 0 || rows[i].best != rows[i - 1].best) rank = static_cast<int>(i) + 1;
    list.push_back(
        eventLeaderboardModel(useFinalRank ? rows[i].finalRank : rank, rows[i], winners));
  }
  return list;
}

}  // namespace

Json wsEvent(Call& c) {
  Json list = Json::array();
  // Keeps the order of the settings, whose positions wsEventGame takes as its page number.
  for (const EventDefinition& e : c.context.settings.events) list.push_back(eventModel(c, e));
  return list;
}

Json wsEventLeaderboard(Call& c) {
  const EventDefinition& e = eventOfKind(c, "eventGameType");
  bool winners = c.request.integer("win") != 0;
  EventPhase phase = eventPhase(e, c.now);
  // Winners come from the last finished period with the ranks settlement stored; otherwise the
  // current period is ranked on the fly. Either list is empty if its period does not exist.
  if (winners) {
    if (phase.lastFinished < 0) return Json::array();
    return rankedRows(c.tx.finalStandings(e.id, phase.lastFinished, e.winners), e.winners, true);
  }
  if (phase.period < 0) return Json::array();
  return rankedRows(c.tx.standings(e.id, phase.period, kStandingRows), e.winners, false);
}

Json wsEventSetUserFlag(Call& c) {
  int flag = c.request.integer("flag");
  if (flag != 1 && flag != 2) throw refused(Text::chooseTeamOneOrTwo);
  bool anyTeamEvent = false;
  for (const EventDefinition& e : c.context.settings.events) {
    EventPhase phase = eventPhase(e, c.now);
    // The choice goes to each team event that has a current period; other events are passed over
    // and do not count towards anyTeamEvent.
    if (e.kind != kTeamEventKind || phase.period < 0) continue;
    anyTeamEvent = true;
    EventStanding s = c.tx.standing(e.id, phase.period, c.me.id);
    // Sending the same team again succeeds without a write, so a retry is harmless; only a
    // different team is refused.
    if (s.flag == flag) continue;
    if (s.flag != 0) throw refused(Text::teamAlreadyChosen);
    s.flag = flag;
    c.tx.saveStanding(e.id, phase.period, c.me.id, s);
  }
  if (!anyTeamEvent) throw notFound(Text::noTeamEvent);
  return successModel(1, say(c, Text::teamSaved));
}

}  // namespace varnok::server
