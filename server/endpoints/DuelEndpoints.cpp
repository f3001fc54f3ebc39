// Opening, listing, starting and answering duels: "wsNewGame", "wsGameInvite", "wsMyGames",
// "wsGameStart" and "wsGameInviteAnswer".
#include "endpoints/DuelInvitations.hpp"
#include "endpoints/EventBook.hpp"
#include "endpoints/Handlers.hpp"
#include "endpoints/Models.hpp"
#include "rules/DuelRules.hpp"
#include "rules/Usernames.hpp"

namespace varnok::server {
namespace {

constexpr int kEndedRows = 30;

std::string gameListFor(Call& c, int kind) {
  return c.context.random.with([kind](std::mt19937_64& r) { return drawGameList(kind, r); });
}

Json rows(Call& c, const std::vector<DuelView>& views, bool ended = false) {
  Json list = Json::array();
  for (const DuelView& v : views)
    list.push_back(myGamesModel(v, eventTitle(c.context.settings, v.duel.eventId), ended));
  return list;
}

void requirePlayable(Call& c, const Duel& d, int seat) {
  const Seat& mine = d.seats[static_cast<std::size_t>(seat)];
  if (mine.reported || d.state == DuelState::finished) throw refused("You have already played this game.");
  if (d.state == DuelState::rejected) throw refused("This invitation was declined.");
  if (d.state == DuelState::invited && seat == 1) throw refused("Accept the invitation first.");
  if (d.state == DuelState::expired) throw refused("This event game has expired.");
  if (d.state == DuelState::solo) {
    const EventDefinition* e = eventById(c.context.settings, d.eventId);
    EventPhase phase = e ? eventPhase(*e, c.now) : EventPhase{};
    if (!phase.running || phase.period != d.eventPeriod) throw refused("This event game has expired.");
  }
}

}  // namespace

Json inviteToDuel(Call& c, const Player& invited) {
  if (invited.id == c.me.id) throw refused("You cannot invite yourself.");
  Json sent = successModel(1, "Your invitation to " + invited.username + " has been sent.");
  if (c.tx.pendingInvitation(c.me.id, invited.id)) return sent;
  c.tx.insertDuel({kFriendlyDuel, gameListFor(c, kFriendlyDuel), DuelState::invited, c.me.id, invited.id, 0, 0, c.now});
  return sent;
}

Json wsNewGame(Call& c) {
  int kind = c.request.integer("gameType");
  c.request.integer("point");  // the server keeps the points itself; the field only has to be a number
  if (!randomOpponentKind(kind)) throw refused("This cup cannot be played against a random player.");
  if (auto open = c.tx.oldestOpenDuel(kind, c.me.id)) {
    c.tx.joinDuel(*open, c.me.id);
    return successModel(1, "Your rival is waiting. Play now from MY GAMES.");
  }
  c.tx.insertDuel({kind, gameListFor(c, kind), DuelState::open, c.me.id, 0, 0, 0, c.now});
  return successModel(1, "Your game is ready in MY GAMES. A rival will join soon.");
}

Json wsGameInvite(Call& c) {
  auto invited = c.tx.playerByNameKey(nameKey(c.request.text("username")));
  if (!invited) throw notFound("There is no player with this username.");
  return inviteToDuel(c, *invited);
}

Json wsMyGames(Call& c) {
  MyGames lists = c.tx.myGames(c.me.id, kEndedRows);
  return {{"active", rows(c, lists.active)}, {"end", rows(c, lists.ended, true)}, {"invite", rows(c, lists.invitations)}};
}

Json wsGameStart(Call& c) {
  auto duel = c.tx.duel(c.request.integer("id"));
  int seat = duel ? seatOf(*duel, c.me.id) : -1;
  if (seat < 0) throw notFound("This game is not among your games.");
  requirePlayable(c, *duel, seat);
  return successModel(1, "Good luck!");
}

Json wsGameInviteAnswer(Call& c) {
  auto duel = c.tx.duel(c.request.integer("id"));
  const std::string& answer = c.request.text("answer");
  if (answer != "A" && answer != "R")
    throw badRequest("The game sent an answer that is not valid.", "answer is neither A nor R");
  if (!duel || duel->kind != kFriendlyDuel || seatOf(*duel, c.me.id) != 1)
    throw notFound("This invitation is not among your games.");
  DuelState wanted = answer == "A" ? DuelState::matched : DuelState::rejected;
  bool alreadyAnswered = duel->state != DuelState::invited;
  bool sameAnswerAgain = duel->state == wanted || (wanted == DuelState::matched && duel->state == DuelState::finished);
  if (alreadyAnswered && !sameAnswerAgain) throw refused("This invitation has already been answered.");
  if (!alreadyAnswered) c.tx.setDuelState(duel->id, wanted);
  return successModel(1, answer == "A" ? "Invitation accepted." : "Invitation declined.");
}

}  // namespace varnok::server
