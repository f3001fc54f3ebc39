// "wsNotification": a banner for the next duel, after the id the game sent, that another player
// opened for the player (an invitation) or with them and that still waits for them. The game
// sends the returned id back with its next poll, so each duel is announced once per game run.
#include "endpoints/Handlers.hpp"
#include "endpoints/Models.hpp"

namespace varnok::server {
namespace {

constexpr int kScanRows = 20;

bool waitsForPlayer(const DuelView& v) {
  const Seat& mine = v.duel.seats[1];
  return !mine.reported &&
         (v.duel.state == DuelState::invited || v.duel.state == DuelState::matched);
}

std::string bannerText(Call& c, const DuelView& v) {
  Text text =
      v.duel.state == DuelState::invited ? Text::bannerInvitation : Text::bannerPlaysAgainstYou;
  return say(c, {text, {v.opponentName}});
}

}  // namespace

Json wsNotification(Call& c) {
  int userId = c.request.integer("userId");
  std::int64_t after = c.request.integer("id");
  double repeat = c.context.settings.notificationRepeatTime;
  if (userId != c.me.id) throw refused(Text::profileOfAnotherDevice);
  std::int64_t seen = after;
  for (const DuelView& v : c.tx.duelsOpenedByOthers(c.me.id, after, kScanRows)) {
    if (waitsForPlayer(v))
      return notificationModel(true, v.duel.id, bannerText(c, v), v.duel.kind, repeat,
                               v.opponentChar);
    seen = v.duel.id;
  }
  return notificationModel(false, seen, "", 0, repeat, 0);
}

}  // namespace varnok::server
