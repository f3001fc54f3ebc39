// The handlers of the endpoints, one function each, grouped by subject in their source files.
// A handler runs inside the request's transaction and throws Refusal to turn the request down.
#pragma once

#include "endpoints/ServerContext.hpp"
#include "frame/Envelope.hpp"

namespace varnok::server {

// A server text in the language of the request being served.
inline std::string say(const Call& call, const Phrase& phrase) {
  return phrase.in(call.request.language());
}

// Profile: ProfileEndpoints.cpp
Json wsMain(Call& call);
Json wsNewChar(Call& call);
Json wsSettings(Call& call);
// Duels: DuelEndpoints.cpp, DuelResultEndpoint.cpp
Json wsNewGame(Call& call);
Json wsGameInvite(Call& call);
Json wsMyGames(Call& call);
Json wsGameStart(Call& call);
Json wsGameInviteAnswer(Call& call);
Json wsGameEnd(Call& call);
// Friends: FriendEndpoints.cpp
Json wsFriendlist(Call& call);
Json wsFriendSearch(Call& call);
Json wsFriendAdd(Call& call);
Json wsFriendRemove(Call& call);
Json wsFriendInvate(Call& call);
// Leaderboard: LeaderboardEndpoint.cpp
Json wsLeaderboard(Call& call);
// Events: EventEndpoints.cpp, EventGameEndpoints.cpp
Json wsEvent(Call& call);
Json wsEventGame(Call& call);
Json wsEventNewGame(Call& call);
Json wsEventGameEnd(Call& call);
Json wsEventLeaderboard(Call& call);
Json wsEventSetUserFlag(Call& call);
// Notifications: NotificationEndpoint.cpp
Json wsNotification(Call& call);

}  // namespace varnok::server
