// Friends: the list, search by name, add (up to 10), remove, and the friendly duel invitation
// by user id. Lists are one-way: adding someone puts them in your list, not you in theirs.
#include "endpoints/DuelInvitations.hpp"
#include "endpoints/Handlers.hpp"
#include "endpoints/Models.hpp"
#include "rules/Usernames.hpp"
#include "platform/net/Utf8.hpp"

namespace varnok::server {
namespace {

constexpr std::size_t kMaxFriends = 10;
constexpr std::size_t kMinSearchLength = 4;
constexpr int kMaxSearchResults = 20;

Json playerList(const std::vector<Player>& players) {
  Json list = Json::array();
  for (const Player& p : players) list.push_back(friendsModel(p));
  return list;
}

Player otherPlayer(Call& c, std::string_view field) {
  auto player = c.tx.playerById(c.request.integer(field));
  if (!player) throw notFound(Text::noSuchPlayer);
  return *player;
}

}  // namespace

Json wsFriendlist(Call& c) { return playerList(c.tx.friends(c.me.id)); }

Json wsFriendSearch(Call& c) {
  const std::string& text = c.request.text("username");
  if (utf8Length(text) < kMinSearchLength) throw refused(Text::searchTooShort);
  return playerList(c.tx.searchPlayers(nameKey(text), c.me.id, kMaxSearchResults));
}

Json wsFriendAdd(Call& c) {
  Player wanted = otherPlayer(c, "user2Id");
  if (wanted.id == c.me.id) throw refused(Text::cannotBefriendYourself);
  if (c.tx.isFriend(c.me.id, wanted.id))
    throw refused({Text::friendAlreadyAdded, {wanted.username}});
  if (c.tx.friends(c.me.id).size() >= kMaxFriends) throw refused(Text::friendListFull);
  c.tx.addFriend(c.me.id, wanted.id, c.now);
  return successModel(1, say(c, {Text::friendAdded, {wanted.username}}));
}

Json wsFriendRemove(Call& c) {
  // Removing someone who is not (or no longer) a friend leaves the list as asked: a success, so
  // that a retry after a lost reply does not show an error.
  c.tx.removeFriend(c.me.id, c.request.integer("id"));
  return successModel(1, say(c, Text::friendRemoved));
}

Json wsFriendInvate(Call& c) {
  if (c.request.field("userChar2")) c.request.integer("userChar2");
  return inviteToDuel(c, otherPlayer(c, "user2Id"));
}

}  // namespace varnok::server
