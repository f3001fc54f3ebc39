// The reply models of the endpoints, written member by member with the game's own names
// (MainModel, MyGamesModel, GameEndModel, FriendsModel, LeaderboardModel and the event and
// notification models).
#pragma once

#include <string>

#include "frame/Envelope.hpp"
#include "rules/ServerTexts.hpp"
#include "storage/Records.hpp"

namespace varnok::server {

Json mainModel(const Player& p, int myGamesCount, bool hasEvent);
Json friendsModel(const Player& p);
Json leaderboardModel(int rank, const BoardRow& row);

// One row of the my-games lists as the player of view.mySeat sees it; only ended rows carry a
// score text.
Json myGamesModel(const DuelView& view, const std::string& eventTitle, bool ended,
                  Language language);

struct GameEndFigures {
  Totals you;
  Totals rival;
  bool isRivalWaiting = false;
  bool youWin = false;
};
Json gameEndModel(const GameEndFigures& f);

Json eventLeaderboardModel(int rank, const EventRow& row, int winnerCount);

Json notificationModel(bool show, std::int64_t id, const std::string& message, int gameType,
                       double repeatTime, int userChar);

}  // namespace varnok::server
