// The online home with its social panels against a server on loopback: a loaded profile, the
// friend cache and panel requests reset, and reading the rows a list component made.
#pragma once

#include <string>
#include <vector>

#include "online/OnlineFixture.hpp"
#include "online/WSUtility.hpp"
#include "platform/engine/ExtensionFunction.hpp"
#include "social/WSFriends.hpp"

namespace varnok::onlinetest {

inline void resetSocialStatics() {
  WSFriends::resetStatics();
  FriendsPanelRequest::resetStatics();
}

// One player as the friend replies carry it; id and userId are the same, as the server sends.
inline json player(int userId, const std::string& name, int avatar = 0) {
  return {{"id", userId}, {"userId", userId}, {"username", name}, {"userChar", avatar}};
}
inline std::string friendsReply(const std::vector<json>& players) {
  return json{{"data", players}, {"error", nullptr}}.dump();
}
inline std::string successReply(const std::string& message = "", int result = 1) {
  return json{{"data", {{"result", result}, {"message", message}}}, {"error", nullptr}}.dump();
}
inline std::string errorReply(const std::string& code, const std::string& message,
                              const std::string& action = "") {
  return json{{"data", nullptr},
              {"error",
               {{"title", "Oops"},
                {"message", message},
                {"btnText", "OK"},
                {"action", action},
                {"errCode", code}}}}
      .dump();
}

class SocialTest : public OnlineTest {
 protected:
  SocialTest() { resetSocialStatics(); }
  ~SocialTest() override { resetSocialStatics(); }

  // The online home, its profile reply handled.
  void openHome(int userChar = 0, int point = 45) {
    server.replyJson("wsMain", json{{"data",
                                     {{"id", 7},
                                      {"username", "ada"},
                                      {"point", point},
                                      {"userChar", userChar},
                                      {"myGamesCount", 2},
                                      {"uChanged", false}}},
                                    {"error", nullptr}}
                                   .dump());
    open(33);
    settle();
  }

  template <class C>
  C* component(const std::string& object) {
    GameObject* o = named(object);
    return o ? o->getComponent<C>() : nullptr;
  }

  // The label text of a row's direct child, or "<none>".
  static std::string rowText(const ObjectRef& row, int child) {
    Label* l = ExtensionFunction::GetComponentInChildren<Label>(row.get(), child);
    return l ? l->text : "<none>";
  }
  static std::string rowSprite(const ObjectRef& row, int child) {
    Image* i = ExtensionFunction::GetComponentInChildren<Image>(row.get(), child);
    return i ? i->sprite : "<none>";
  }
  static bool rowChildShown(const ObjectRef& row, int child) {
    GameObject* r = row.get();
    Transform* t = r ? r->transform().child(child) : nullptr;
    return t && t->gameObject().activeInHierarchy();
  }
  // The picture of the row itself (which template it came from).
  static std::string rowLook(const ObjectRef& row) {
    GameObject* r = row.get();
    Image* i = r ? r->getComponent<Image>() : nullptr;
    return i ? i->sprite : "<none>";
  }
  bool pressRowButton(const ObjectRef& row, int child) {
    Button* b = ExtensionFunction::GetComponentInChildren<Button>(row.get(), child);
    return b && !blockedByModal(*world, *b) && b->press();
  }
  void closePopup() {
    if (popupEngine::isOpen) popupEngine::hidePopup();
  }
};

}  // namespace varnok::onlinetest
