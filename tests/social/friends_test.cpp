// The friends panel of the online home against a server on loopback: the cached list, the
// search limits, adding, removing and inviting, and the rows each of them leaves.
#include <gtest/gtest.h>

#include "social/SocialFixture.hpp"

namespace varnok::onlinetest {
namespace {

// Drives the friends panel by pressing its buttons and compares the rows, the popup and the posts
// the loopback server recorded. The constructor opens the online home and sets a list reply of
// three friends; openPanel() then walks through the new-game panel, and that first opening loads
// the list into the static WSFriends::friendModel. Later openings read this cache, so a test that
// wants another list sets its reply before openPanel() and needs the cache empty at its start.
// Requests are answered during settle(), which therefore comes before any check of their results.
class Friends : public SocialTest {
 protected:
  Friends() {
    openHome();
    server.replyJson("wsFriendlist",
                     friendsReply({player(11, "bob"), player(12, "cem", 3), player(13, "dora")}));
  }

  // The friendly duel kind of the new-game panel opens the friends panel.
  void openPanel() {
    // The kind is chosen before the panel opens, as the start button acts on it. A failed ASSERT
    // here leaves only this helper, so the calling test runs on with the panel closed.
    newGameEngine::current = 3;
    ASSERT_TRUE(press("BtnNewGame"));
    ASSERT_TRUE(press("BtnNewGameStart"));
    frame();
    settle();
  }
  WSFriends& friends() { return *component<WSFriends>("FriendsList"); }
  // Child 1 of a friend row is the name; 2, 3 and 4 are the add, remove and invite buttons and 5
  // is the picture. The single row of an empty list has its text in child 0 instead, so it is read
  // with rowText() directly.
  std::vector<std::string> rowNames() {
    std::vector<std::string> names;
    for (const ObjectRef& row : friends().list) names.push_back(rowText(row, 1));
    return names;
  }
  void search(const std::string& text) {
    friends().invateField->setText(text);
    ASSERT_TRUE(press("BtnFriendSearch"));
    settle();
  }
};

TEST_F(Friends, TheListIsLoadedOnceAndItsRowsOfferRemoveAndInvite) {
  openPanel();
  EXPECT_TRUE(shown("PanelFriends"));
  ASSERT_EQ(rowNames(), (std::vector<std::string>{"bob", "cem", "dora"}));
  const ObjectRef& cem = friends().list[1];
  EXPECT_FALSE(rowChildShown(cem, 2)) << "no add button on a friend";
  EXPECT_TRUE(rowChildShown(cem, 3));
  EXPECT_TRUE(rowChildShown(cem, 4));
  EXPECT_EQ(rowSprite(cem, 5), "Char/atlasChar/char-03");
  Button* invite = ExtensionFunction::GetComponentInChildren<Button>(cem.get(), 4);
  EXPECT_EQ(invite->transform().child(0)->gameObject().getComponent<Label>()->text, "INVITE");
  EXPECT_EQ(rowLook(friends().list[0]), "mygames/row-b")
      << "the first row uses the second template";
  EXPECT_EQ(rowLook(friends().list[1]), "mygames/row-a");

  ASSERT_TRUE(press("BtnFriendsClose"));
  EXPECT_FALSE(shown("PanelFriends"));
  ASSERT_TRUE(press("BtnNewGameStart")) << "the new-game panel is still open beneath";
  frame();
  settle();
  EXPECT_TRUE(shown("PanelFriends"));
  EXPECT_EQ(server.postsTo("wsFriendlist").size(), 1u) << "the list is cached for the app's run";
  EXPECT_EQ(rowNames().size(), 3u);
}

TEST_F(Friends, SearchNeedsFourCharactersAndRoomForAnotherFriend) {
  // The cases sit on both sides of each limit: three against four characters, and nine against ten
  // friends. The short texts run with no friends, so the order of the two checks is left open.
  struct Case {
    const char* text;
    int cachedFriends;
    const char* refusal;  // nullptr: the search is sent
  } cases[] = {
      {"abc", 0, "Write at least 4 characters to search."},
      {"abcd", 0, nullptr},
      {"Zoë", 0, "Write at least 4 characters to search."},  // four bytes, three characters
      {"Zoë1", 0, nullptr},
      {"abcd", 9, nullptr},
      {"abcd", 10, "You can add up to 10 friends."},
  };
  server.replyJson("wsFriendSearch", friendsReply({player(21, "abcde")}));
  openPanel();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " with " + std::to_string(c.cachedFriends) + " friends");
    // Replaces what openPanel() loaded, so that the number of friends comes from the case alone.
    // It has to follow openPanel(), whose list reply fills the same model.
    WSFriends::friendModel = BaseFriendsModel{};
    for (int i = 0; i < c.cachedFriends; ++i)
      WSFriends::friendModel->data.push_back({100 + i, 100 + i, "f", 0});
    // Posts add up over the whole loop, so each case compares with the count before it: the three
    // accepted searches take it from 0 to 3, and the last case must leave it at 3.
    size_t before = server.postsTo("wsFriendSearch").size();
    search(c.text);
    std::vector<ReceivedPost> sent = server.postsTo("wsFriendSearch");
    if (c.refusal) {
      EXPECT_EQ(sent.size(), before);
      EXPECT_EQ(popup()["text"], c.refusal);
    } else {
      ASSERT_EQ(sent.size(), before + 1);
      EXPECT_EQ(sent.back().field("username"), c.text) << "sent as typed";
      EXPECT_FALSE(popup()["open"]);
    }
    closePopup();
  }
}

TEST_F(Friends, AddingFromTheSearchShowsTheListWithTheNewFriendLast) {
  openPanel();
  server.replyJson("wsFriendSearch", friendsReply({player(31, "erin", 5), player(32, "erik")}));
  // Three characters are refused, which only raises a popup; it is closed before the search that
  // counts.
  search("eri");
  closePopup();
  search("erin");
  ASSERT_EQ(rowNames(), (std::vector<std::string>{"erin", "erik"}));
  EXPECT_TRUE(rowChildShown(friends().list[0], 2)) << "search results offer add";
  EXPECT_FALSE(rowChildShown(friends().list[0], 3));

  server.replyJson("wsFriendAdd", successReply());
  ASSERT_TRUE(pressRowButton(friends().list[0], 2));
  settle();
  std::vector<ReceivedPost> added = server.postsTo("wsFriendAdd");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].field("user2Id"), "31");
  EXPECT_EQ(popup()["text"], "Added as friend.");
  // The list reply on the server still names three friends, so the fourth row can only come from
  // the client adding erin to its cache.
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"bob", "cem", "dora", "erin"}));
  EXPECT_EQ(friends().invateField->text(), "");
  EXPECT_EQ(WSFriends::friendModel->data.size(), 4u);
}

TEST_F(Friends, RemovingTakesExactlyThatRowAndLeavesTheOthersAsTheyWere) {
  openPanel();
  // Taken before the removal, while dora is third and looks like bob. Were the rows alternated
  // again, she would get the look of a second row instead.
  std::string lastLook = rowLook(friends().list[2]);
  server.replyJson("wsFriendRemove", successReply());
  ASSERT_TRUE(pressRowButton(friends().list[1], 3));
  settle();
  ASSERT_EQ(server.postsTo("wsFriendRemove").size(), 1u);
  EXPECT_EQ(server.postsTo("wsFriendRemove")[0].field("id"), "12");
  EXPECT_EQ(popup()["text"], "Removed from friendship.");
  frame();
  ASSERT_EQ(rowNames(), (std::vector<std::string>{"bob", "dora"}));
  EXPECT_EQ(rowLook(friends().list[1]), lastLook) << "rows are not re-alternated";
  EXPECT_EQ(WSFriends::friendModel->data.size(), 2u);
}

TEST_F(Friends, EmptyListsReadNoFriendAndNotFound) {
  // Overrides the constructor's reply, which works only before the panel has loaded and cached its
  // list.
  server.replyJson("wsFriendlist", friendsReply({}));
  openPanel();
  ASSERT_EQ(friends().list.size(), 1u);
  EXPECT_EQ(rowText(friends().list[0], 0), "No friend");
  server.replyJson("wsFriendSearch", friendsReply({}));
  search("nobody");
  ASSERT_EQ(friends().list.size(), 1u);
  EXPECT_EQ(rowText(friends().list[0], 0), "not found");
}

// The posted id, name and picture number must all belong to the pressed row: the second friend was
// made as player(12, "cem", 3).
TEST_F(Friends, InvitingSendsTheFriendAndConfirms) {
  openPanel();
  server.replyJson("wsFriendInvate", successReply());
  ASSERT_TRUE(pressRowButton(friends().list[1], 4));
  settle();
  std::vector<ReceivedPost> sent = server.postsTo("wsFriendInvate");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].field("user2Id"), "12");
  EXPECT_EQ(sent[0].field("username"), "cem");
  EXPECT_EQ(sent[0].field("userChar2"), "3");
  EXPECT_EQ(popup()["text"], "Your game invitation has been sent.");
}

TEST_F(Friends, ServerErrorsAndLostConnectionsKeepTheCacheAndRows) {
  openPanel();
  server.replyJson("wsFriendRemove", errorReply("5", "Not now."));
  ASSERT_TRUE(pressRowButton(friends().list[0], 3));
  settle();
  EXPECT_EQ(popup()["text"], "Not now.");
  EXPECT_TRUE(popup()["canClose"]);
  closePopup();
  EXPECT_EQ(rowNames().size(), 3u);
  EXPECT_EQ(WSFriends::friendModel->data.size(), 3u);

  // The address changes while the panel is open, so the list is already loaded and only the
  // invitation meets the refused connection.
  config.set("service_uri", LoopbackServer::refusedUri());
  ASSERT_TRUE(pressRowButton(friends().list[0], 4));
  settle();
  EXPECT_EQ(popup()["title"], "Error");
  EXPECT_EQ(rowNames().size(), 3u);
}

TEST_F(Friends, TheListRequestCanBeRetriedAfterALostConnection) {
  config.set("service_uri", LoopbackServer::refusedUri());
  openPanel();
  EXPECT_EQ(popup(), connectionErrorPopup());
  // The working address has to be back before the popup's button is pressed, since the press
  // repeats the request. The failed first try must not count as a cached empty list, or no rows
  // would follow.
  config.set("service_uri", server.uri());
  ASSERT_TRUE(press("ButtonPopupCenter"));
  settle();
  EXPECT_EQ(rowNames().size(), 3u);
}

}  // namespace
}  // namespace varnok::onlinetest
