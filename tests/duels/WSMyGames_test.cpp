// The my games screen against a server on loopback: rows per menu from alternating templates,
// the "not found" row, answering invitations, the refresh button and starting a duel.
#include <gtest/gtest.h>

#include "duels/multiEndEngine.hpp"
#include "online/OnlineFixture.hpp"
#include "platform/engine/ExtensionFunction.hpp"

namespace varnok::onlinetest {
namespace {

// Checks the list screen, scene 36, which gets its active, finished and invitation lists in one
// "wsMyGames" reply and builds rows for the chosen menu. The tests reach into a row by child
// index, and what an index holds depends on the menu: the title is label 1 for active duels and
// invitations, while label 2 of a finished duel is its score. The menu choice is static, so a test
// can set it before opening the scene. This shared reply gives each list distinct ids, names and
// pictures, so a mixed-up row shows.
constexpr const char* kLists = R"({"data":{
  "active":[{"id":31,"gameType":0,"gameTitle":"Bob","gameScene":"4-17-33","userChar":3},
            {"id":35,"gameType":7,"gameTitle":"Cem","gameScene":"0","userChar":48},
            {"id":33,"gameType":2,"gameTitle":"Dia","gameScene":"1","userChar":0}],
  "end":[{"id":20,"gameType":1,"gameTitle":"Eva","gameScore":"12 - 9","gameResult":1,"userChar":7}],
  "invite":[{"id":40,"gameType":3,"gameTitle":"Fay","userChar":2},{"id":41,"gameType":3,"gameTitle":"Gus","userChar":4}]},
  "error":null})";

// Rows are read through the screen's own list of references. A missing label or image comes back
// as a marker text, so the comparison fails with a readable value instead of a null dereference.
class MyGames : public OnlineTest {
 protected:
  WSMyGames& screen() { return *named("List")->getComponent<WSMyGames>(); }

  // The rows now listed: each row's background picture and the label of its child `labelChild`.
  std::vector<std::pair<std::string, std::string>> rows(int labelChild) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const ObjectRef& ref : screen().list) {
      GameObject* row = ref.get();
      // A reference can outlive its object, so destroyed rows are skipped along with hidden ones.
      if (!row || !row->activeInHierarchy()) continue;
      Label* label = ExtensionFunction::GetComponentInChildren<Label>(row, labelChild);
      out.emplace_back(row->getComponent<Image>()->sprite, label ? label->text : "<no label>");
    }
    return out;
  }
  // The index counts entries of the list itself, without the filtering rows() does; at() throws
  // when it is past the end.
  std::string childSprite(size_t rowIndex, int child) {
    GameObject* row = screen().list.at(rowIndex).get();
    Image* image = ExtensionFunction::GetComponentInChildren<Image>(row, child);
    return image ? image->sprite : "<no image>";
  }
  // False when the child has no button as well as when the press is not accepted.
  bool pressChild(size_t rowIndex, int child) {
    GameObject* row = screen().list.at(rowIndex).get();
    Button* button = ExtensionFunction::GetComponentInChildren<Button>(row, child);
    return button && button->press();
  }
  // Searches the whole world and not the screen's list, so a row dropped from the list but left in
  // the scene is still counted. Templates and rows already due for destruction are not.
  size_t rowObjects() {
    size_t n = 0;
    world->visitAll([&](GameObject& o) {
      if (!o.isTemplate() && o.name() == "Row" && !o.isPendingDestroy()) ++n;
    });
    return n;
  }
};

TEST_F(MyGames, EachMenuListsItsDuelsFromAlternatingTemplatesAndAnEmptyOneSaysNotFound) {
  server.replyJson("wsMyGames",
                   R"({"data":{"active":[{"id":1,"gameTitle":"A"},{"id":2,"gameTitle":"B"},)"
                   R"({"id":3,"gameTitle":"C"}],"end":[],"invite":[{"id":9,"gameTitle":"I"}]}})");
  open(36);
  settle();
  using Rows = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(rows(1),
            (Rows{{"mygames/row-a", "A"}, {"mygames/row-b", "B"}, {"mygames/row-a", "C"}}));
  // The badge counts invitations, here 1, even while the active menu is the one shown.
  EXPECT_EQ(textOf("TextBadgeMyGames"), "1");
  EXPECT_EQ(spriteOf("BtnMenu0"), "ui/menu-on");
  EXPECT_EQ(spriteOf("BtnMenu1"), "ui/menu-off");

  ASSERT_TRUE(press("BtnMenu1"));
  frame();
  EXPECT_EQ(rows(0), (Rows{{"mygames/row-a", "not found"}}));
  EXPECT_EQ(spriteOf("BtnMenu1"), "ui/menu-on");
  EXPECT_EQ(rowObjects(), 1u) << "switching menus never stacks rows";

  // Three switches with no frame between them, ending on the active menu: only its 3 rows may
  // remain.
  ASSERT_TRUE(press("BtnMenu2"));
  ASSERT_TRUE(press("BtnMenu0"));
  ASSERT_TRUE(press("BtnMenu0"));
  frame();
  EXPECT_EQ(rowObjects(), 3u);
  screen().actionMenuChange(5);
  EXPECT_EQ(WSMyGames::gameMenu, WSMyGames::Menu::active) << "an unknown menu leaves the choice";
}

TEST_F(MyGames, RowsShowTheirDuelsParts) {
  server.replyJson("wsMyGames", kLists);
  open(36);
  settle();
  EXPECT_EQ(childSprite(0, 0), "mygames/logo-0");
  EXPECT_EQ(childSprite(1, 0), "mygames/logo-4") << "cup kind 7 shares the last logo";
  EXPECT_EQ(childSprite(1, 6), "Char/atlasChar/char-48");
  GameObject* first = screen().list[0].get();
  EXPECT_EQ(ExtensionFunction::GetComponentInChildren<Label>(first, 4)->text, "15 MIN");
  // The ids arrive as 31, 35, 33, so this is the highest one and not the last in the list.
  EXPECT_EQ(WSNotification::lastGamePlayId, 35);

  ASSERT_TRUE(press("BtnMenu1"));
  EXPECT_EQ(rows(2),
            (std::vector<std::pair<std::string, std::string>>{{"mygames/row-a", "12 - 9"}}));
  EXPECT_EQ(childSprite(0, 3), "mygames/status-1");
  EXPECT_EQ(childSprite(0, 4), "Char/atlasChar/char-07");
}

TEST_F(MyGames, RejectingDropsTheRowAndAcceptingReloadsTheLists) {
  // Chosen before the scene opens, so the invitations are the first list built.
  WSMyGames::gameMenu = WSMyGames::Menu::invite;
  server.replyJson("wsMyGames", kLists);
  server.replyJson("wsGameInviteAnswer", R"({"data":{"result":1},"error":null})");
  open(36);
  settle();
  ASSERT_EQ(rows(1).size(), 2u);
  ASSERT_TRUE(pressChild(0, 2));  // reject Fay
  settle();
  std::vector<ReceivedPost> answers = server.postsTo("wsGameInviteAnswer");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].field("id"), "40");
  EXPECT_EQ(answers[0].field("answer"), "R");
  frame();
  // Gus keeps the second template's background, so the remaining row was not rebuilt. He is now
  // entry 0, which the next press relies on.
  EXPECT_EQ(rows(1), (std::vector<std::pair<std::string, std::string>>{{"mygames/row-b", "Gus"}}));
  EXPECT_EQ(textOf("TextBadgeMyGames"), "1");
  EXPECT_EQ(server.postsTo("wsMyGames").size(), 1u) << "a rejection is not reloaded";

  ASSERT_TRUE(pressChild(0, 3));  // accept Gus
  settle();
  EXPECT_EQ(server.postsTo("wsGameInviteAnswer").back().field("answer"), "A");
  // The first settle brings the answer's reply, and this one the list request that follows it.
  settle();
  EXPECT_EQ(server.postsTo("wsMyGames").size(), 2u) << "an acceptance reloads all three lists";
  EXPECT_EQ(screen().answerId, 0);
  EXPECT_EQ(screen().answer, "");
}

TEST_F(MyGames, RejectingTheOnlyInvitationLeavesAnEmptyListAndABadgeOfZero) {
  WSMyGames::gameMenu = WSMyGames::Menu::invite;
  server.replyJson("wsMyGames",
                   R"({"data":{"active":[],"end":[],"invite":[{"id":40,"gameTitle":"Fay"}]}})");
  // This reply has no result member, and the rejected row is dropped all the same.
  server.replyJson("wsGameInviteAnswer", R"({"data":{},"error":null})");
  open(36);
  settle();
  ASSERT_TRUE(pressChild(0, 2));
  settle();
  frame();
  EXPECT_TRUE(rows(0).empty()) << "no \"not found\" row takes its place";
  EXPECT_EQ(textOf("TextBadgeMyGames"), "0");
}

TEST_F(MyGames, TheRefreshButtonShowsTwentySecondsAfterEachListRequest) {
  server.replyJson("wsMyGames", kLists);
  open(36);
  settle();
  EXPECT_FALSE(shown("BtnRefresh"));
  // The game clock runs at twice real time here: 9.9 s is 19.8 s, just short of the limit, and the
  // further 0.2 s brings it to 20.2 s.
  realSeconds(9.9);  // 19.8 seconds of the game clock
  EXPECT_FALSE(shown("BtnRefresh"));
  realSeconds(0.2);
  EXPECT_TRUE(shown("BtnRefresh")) << "shown even though the reply came at once";
  ASSERT_TRUE(press("BtnRefresh"));
  EXPECT_FALSE(shown("BtnRefresh"));
  settle();
  EXPECT_EQ(server.postsTo("wsMyGames").size(), 2u);
}

TEST_F(MyGames, AnAllowedDuelStartsItsRunAndARefusedOneStaysOnTheList) {
  server.replyJson("wsMyGames", kLists);
  open(36);
  settle();
  // The refusal is used up by the first press; the standing reply set further down answers the
  // second.
  server.replyOnce(
      "wsGameStart",
      {200, R"({"error":{"title":"Error","message":"Expired","btnText":"OK"}})", false});
  ASSERT_TRUE(pressChild(0, 5));
  settle();
  EXPECT_EQ(popup()["text"], "Expired");
  // The pending id is cleared after a refusal, and the same row can be pressed again.
  EXPECT_EQ(screen().gameplayId, 0);
  EXPECT_EQ(world->sceneIndex(), 36);
  ASSERT_TRUE(press("ButtonClosePopup"));

  server.replyJson("wsGameStart", R"({"data":{"result":1},"error":null})");
  ASSERT_TRUE(pressChild(0, 5));
  settle();
  EXPECT_EQ(server.postsTo("wsGameStart").back().field("id"), "31");
  // Catalogue games 4, 17 and 33 are played on scenes 11, 17 and 49.
  EXPECT_EQ(world->sceneIndex(), 11);
  ASSERT_EQ(run->gameList.size(), 3u);
  // The third entry of "4-17-33" is game 33, so the whole list is translated to scenes, not just
  // the game that starts.
  EXPECT_EQ(run->gameList[2].gameSceneNumber, 49);
  // The row's id, title, picture and type are handed to the duel's end screen through static
  // fields, as the list scene is gone by then.
  EXPECT_EQ(multiEndEngine::id, 31);
  EXPECT_EQ(multiEndEngine::username, "Bob");
  EXPECT_EQ(multiEndEngine::userChar, 3);
  EXPECT_EQ(multiEndEngine::multiCup, 0);
  EXPECT_TRUE(utilityEngine::isMultiplayerMode);
}

TEST_F(MyGames, AGameListTheRunCannotPlayLeavesThePlayerOnTheList) {
  // In "4-x" the first game is valid and the second is not a number. The server allows the start,
  // yet the whole list is turned down and game 4 is not opened on its own.
  server.replyJson(
      "wsMyGames",
      R"({"data":{"active":[{"id":5,"gameTitle":"Bob","gameScene":"4-x"}],"end":[],"invite":[]}})");
  server.replyJson("wsGameStart", R"({"data":{"result":1},"error":null})");
  open(36);
  settle();
  ASSERT_TRUE(pressChild(0, 5));
  settle();
  frame();
  EXPECT_EQ(world->sceneIndex(), 36);
  // The loading panel must be gone again, or it would stay over a list the player is still on.
  EXPECT_FALSE(shown("PanelLoading"));
}

TEST_F(MyGames, BackLeadsToTheOnlineHome) {
  server.replyJson("wsMyGames", kLists);
  // The home asks for its profile when it opens, so a reply is made ready for it.
  server.replyJson("wsMain", R"({"data":{"username":"ada"}})");
  open(36);
  settle();
  ASSERT_TRUE(press("BtnBack"));
  EXPECT_TRUE(shown("PanelLoading"));
  frame();
  EXPECT_EQ(world->sceneIndex(), 33);
}

}  // namespace
}  // namespace varnok::onlinetest
