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

// An event id that the settings don't hold gives an empty title, so friendly and random duels,
// stored with event 0, can share this path with event games.
Json rows(Call& c, const std::vector<DuelView>& views, bool ended = false) {
  Json list = Json::array();
  for (const DuelView& v : views)
    list.push_back(
        myGamesModel(v, eventTitle(c.context.settings, v.duel.eventId, c.request.language()), ended,
                     c.request.language()));
  return list;
}

// The order decides which refusal a player sees: whoever has reported gets alreadyPlayed, even if
// the duel has since expired. Only seat 1 is held back by an open invitation; the inviter in seat
// 0 may play before the answer comes.
void requirePlayable(Call& c, const Duel& d, int seat) {
  const Seat& mine = d.seats[static_cast<std::size_t>(seat)];
  if (mine.reported || d.state == DuelState::finished) throw refused(Text::alreadyPlayed);
  if (d.state == DuelState::rejected) throw refused(Text::invitationWasDeclined);
  if (d.state == DuelState::invited && seat == 1) throw refused(Text::acceptInvitationFirst);
  if (d.state == DuelState::expired) throw refused(Text::eventGameExpired);
  if (d.state == DuelState::solo) {
    const EventDefinition* e = eventById(c.context.settings, d.eventId);
    EventPhase phase = e ? eventPhase(*e, c.now) : EventPhase{};
    // A running event is not enough, the period must match too: a game opened in period 4 is
    // refused in period 5.
    if (!phase.running || phase.period != d.eventPeriod) throw refused(Text::eventGameExpired);
  }
}

}  // namespace

Json inviteToDuel(Call& c, const Player& invited) {
  if (invited.id == c.me.id) throw refused(Text::cannotInviteYourself);
  // Built before the lookup, so a retry that finds its invitation waiting gets the same reply and
  // opens no second duel.
  Json sent = successModel(1, say(c, {Text::invitationSent, {invited.username}}));
  if (c.tx.pendingInvitation(c.me.id, invited.id)) return sent;
  c.tx.insertDuel({kFriendlyDuel, gameListFor(c, kFriendlyDuel), DuelState::invited, c.me.id,
                   invited.id, 0, 0, c.now});
  return sent;
}

// Joins the oldest open duel of this kind if storage finds one, otherwise opens a new one for a
// later caller to join. The two cases differ in the reply text.
Json wsNewGame(Call& c) {
  int kind = c.request.integer("gameType");
  c.request.integer(
      "point");  // the server keeps the points itself; the field only has to be a number
  if (!randomOpponentKind(kind)) throw refused(Text::noRandomRival);
  if (auto open = c.tx.oldestOpenDuel(kind, c.me.id)) {
    c.tx.joinDuel(*open, c.me.id);
    return successModel(1, say(c, Text::rivalWaiting));
  }
  // The rival is 0 until somebody joins; the two zeros after it mean no event and no event period.
  c.tx.insertDuel({kind, gameListFor(c, kind), DuelState::open, c.me.id, 0, 0, 0, c.now});
  return successModel(1, say(c, Text::gameReady));
}

Json wsGameInvite(Call& c) {
  // Must use the same nameKey that ensurePlayer stores with a new player, or typed names would not
  // be found.
  auto invited = c.tx.playerByNameKey(nameKey(c.request.text("username")));
  if (!invited) throw notFound(Text::noPlayerWithUsername);
  return inviteToDuel(c, *invited);
}

Json wsMyGames(Call& c) {
  MyGames lists = c.tx.myGames(c.me.id, kEndedRows);
  return {{"active", rows(c, lists.active)},
          {"end", rows(c, lists.ended, true)},
          {"invite", rows(c, lists.invitations)}};
}

// Only checks and writes nothing, so it can be repeated freely. An unknown id and a duel the
// caller has no seat in get the same reply.
Json wsGameStart(Call& c) {
  auto duel = c.tx.duel(c.request.integer("id"));
  int seat = duel ? seatOf(*duel, c.me.id) : -1;
  if (seat < 0) throw notFound(Text::gameNotYours);
  requirePlayable(c, *duel, seat);
  return successModel(1, say(c, Text::goodLuck));
}

Json wsGameInviteAnswer(Call& c) {
  auto duel = c.tx.duel(c.request.integer("id"));
  const std::string& answer = c.request.text("answer");
  if (answer != "A" && answer != "R")
    throw badRequest(Text::invalidAnswer, "answer is neither A nor R");
  // The kind is checked as well as the seat, because a random duel also has a player in seat 1 but
  // no invitation to answer.
  if (!duel || duel->kind != kFriendlyDuel || seatOf(*duel, c.me.id) != 1)
    throw notFound(Text::invitationNotYours);
  DuelState wanted = answer == "A" ? DuelState::matched : DuelState::rejected;
  bool alreadyAnswered = duel->state != DuelState::invited;
  // A retry of the same answer succeeds. After "A" the duel may already have been played to
  // finished, so a late second "A" still counts as the same answer, while "R" is then refused.
  bool sameAnswerAgain =
      duel->state == wanted || (wanted == DuelState::matched && duel->state == DuelState::finished);
  if (alreadyAnswered && !sameAnswerAgain) throw refused(Text::invitationAlreadyAnswered);
  // Writing only the first answer keeps a repeated "A" from putting a finished duel back to
  // matched.
  if (!alreadyAnswered) c.tx.setDuelState(duel->id, wanted);
  return successModel(1,
                      say(c, answer == "A" ? Text::invitationAccepted : Text::invitationDeclined));
}

}  // namespace varnok::server
