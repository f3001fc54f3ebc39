// The online profile: "wsMain" shows it, "wsNewChar" stores the avatar, "wsSettings" the one
// rename a player is allowed.
#include "endpoints/EventBook.hpp"
#include "endpoints/Handlers.hpp"
#include "endpoints/Models.hpp"
#include "rules/Usernames.hpp"

namespace varnok::server {
namespace {

constexpr int kLastAvatar = 48;

}  // namespace

Json wsMain(Call& c) {
  int waiting =
      c.waiting ? *c.waiting : c.tx.activeDuelCount(c.me.id) + c.tx.invitationCount(c.me.id);
  return mainModel(c.me, waiting, anyEventRunning(c.context.settings, c.now));
}

Json wsNewChar(Call& c) {
  int avatar = c.request.integer("id");
  if (avatar < 0 || avatar > kLastAvatar) throw refused(Text::chooseGameAvatar);
  c.tx.setAvatar(c.me.id, avatar);
  return successModel(1, say(c, Text::avatarSaved));
}

Json wsSettings(Call& c) {
  const std::string& name = c.request.text("nusername");
  // A retry after a lost reply asks for the name that is already stored: that is a success.
  if (c.me.uChanged && name == c.me.username) return successModel(1, say(c, Text::usernameSaved));
  if (c.me.uChanged) throw refused(Text::usernameChangedOnce);
  if (auto problem = usernameProblem(name)) throw refused(*problem);
  std::string key = nameKey(name);
  if (auto holder = c.tx.playerByNameKey(key); holder && holder->id != c.me.id)
    throw refused(Text::usernameTaken);
  c.tx.renamePlayer(c.me.id, name, key);
  return successModel(1, say(c, Text::usernameSaved));
}

}  // namespace varnok::server
