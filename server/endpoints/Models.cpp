// Model writers. A finished row's gameScore is "mine - theirs" as the game shows it as it is;
// "?" stands for a rival who has not played yet and "-" for a rival who declined.
#include "endpoints/Models.hpp"

namespace varnok::server {
namespace {

std::string scoreText(const DuelView& v) {
  const Seat& mine = v.duel.seats[static_cast<std::size_t>(v.mySeat)];
  const Seat& theirs = v.duel.seats[static_cast<std::size_t>(1 - v.mySeat)];
  std::string own = mine.reported ? std::to_string(mine.totals.score) : "-";
  if (v.duel.state == DuelState::solo) return own;
  if (v.duel.state == DuelState::rejected) return own + " - -";
  return own + " - " + (theirs.reported ? std::to_string(theirs.totals.score) : "?");
}

int resultCode(const DuelView& v) {
  if (v.duel.state == DuelState::rejected) return static_cast<int>(SeatResult::declined);
  return static_cast<int>(v.duel.seats[static_cast<std::size_t>(v.mySeat)].result);
}

std::string titleOf(const DuelView& v, const std::string& eventTitle, Language language) {
  if (v.duel.eventId != 0) return eventTitle;
  if (!v.opponentName.empty()) return v.opponentName;
  return textIn(v.duel.state == DuelState::rejected ? Text::rowDeclined : Text::rowWaitingForRival,
                language);
}

}  // namespace

// Member by member rather than from an initializer list, which builds a temporary array for
// every pair: this is the reply of every profile poll.
Json mainModel(const Player& p, int myGamesCount, bool hasEvent) {
  Json m = Json::object();
  m["id"] = p.id;
  m["username"] = p.username;
  m["played"] = p.played;
  m["winCount"] = p.winCount;
  m["point"] = p.points;
  m["bronzeWinCount"] = p.cups[0];
  m["silverWinCount"] = p.cups[1];
  m["goldWinCount"] = p.cups[2];
  m["allstarWinCount"] = p.cups[3];
  m["myGamesCount"] = myGamesCount;
  m["uChanged"] = p.uChanged;
  m["userChar"] = p.userChar;
  m["hasEvent"] = hasEvent;
  return m;
}

Json friendsModel(const Player& p) {
  // The entry id is the friend's user id: a player found by search and then added keeps the
  // same id in the game's cached list as in a freshly loaded one.
  return {{"id", p.id}, {"userId", p.id}, {"username", p.username}, {"userChar", p.userChar}};
}

Json leaderboardModel(int rank, const BoardRow& row) {
  return {
      {"rank", rank}, {"username", row.username}, {"score", row.score}, {"userChar", row.userChar}};
}

Json myGamesModel(const DuelView& v, const std::string& eventTitle, bool ended, Language language) {
  int userChar = v.duel.eventId != 0 ? v.creatorChar : v.opponentChar;
  return {{"id", v.duel.id},
          {"gameType", v.duel.kind},
          {"gameTitle", titleOf(v, eventTitle, language)},
          {"gameScore", ended ? scoreText(v) : ""},
          {"gameScene", v.duel.scenes},
          {"gameResult", resultCode(v)},
          {"userChar", userChar}};
}

Json gameEndModel(const GameEndFigures& f) {
  return {{"youScore", f.you.score},
          {"youShootCount", f.you.shootCount},
          {"rivalScore", f.rival.score},
          {"rivalShootCount", f.rival.shootCount},
          {"isRivalWaiting", f.isRivalWaiting},
          {"youWin", f.youWin}};
}

Json eventLeaderboardModel(int rank, const EventRow& row, int winnerCount) {
  return {{"rank", rank},      {"username", row.username},
          {"score", row.best}, {"userChar", row.userChar},
          {"flag", row.flag},  {"winnerCount", winnerCount}};
}

Json notificationModel(bool show, std::int64_t id, const std::string& message, int gameType,
                       double repeatTime, int userChar) {
  return {{"show", show},
          {"id", id},
          {"message", message},
          {"gameType", gameType},
          {"repeatTime", repeatTime},
          {"userChar", userChar}};
}

}  // namespace varnok::server
