// The new-game panel and the invite panel of the online home, against a server on loopback:
// paging through the duel kinds, opening a duel and the way to my games, sending an invitation.
#include <gtest/gtest.h>

#include "flow/menu/HeadlessGame.hpp"
#include "online/OnlineFixture.hpp"

namespace varnok::onlinetest {
namespace {

// Works the new-game and invite panels of the online home, scene 33, by pressing their buttons and
// checking labels, sent posts and popups. The constructor loads the home with a profile of 45
// points, which a new duel later sends along. The chosen duel kind lives in the static
// newGameEngine::current, so a test picks a kind by setting it before it opens the panel. Replies
// must be registered before the press that sends the request, and settle() lets the answer arrive.
class NewGame : public OnlineTest {
 protected:
  NewGame() {
    server.replyJson("wsMain", R"({"data":{"username":"ada","point":45},"error":null})");
    open(33);
    settle();
  }
};

TEST_F(NewGame, PagesShowEachKindWithItsArrowsAndPoints) {
  ASSERT_TRUE(press("BtnNewGame"));
  struct Page {
    const char* page;
    const char* name;
    const char* info;
    const char* points;
    bool left, right;
  };
  // The first three kinds are worth their page number in points; the friendly kind has no points
  // label. An arrow is hidden where there is no page on that side.
  Page pages[] = {
      {"1/4", "BRONZE", "play with a random player and win the bronze trophy", "1 POINT", false,
       true},
      {"2/4", "SILVER", "play with a random player and win the silver trophy", "2 POINT", true,
       true},
      {"3/4", "ALLSTAR", "play with a random player and win the gold trophy", "3 POINT", true,
       true},
      {"4/4", "FRIENDY", "invite your friend with their username and play now", "", true, false},
  };
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(pages[i].page);
    if (i > 0) {
      ASSERT_TRUE(press("BtnNewGameRight"));
    }
    EXPECT_EQ(textOf("TextNewGamePage"), pages[i].page);
    EXPECT_EQ(textOf("TextNewGameName"), pages[i].name);
    EXPECT_EQ(textOf("TextNewGameInfo"), pages[i].info);
    EXPECT_EQ(textOf("TextNewGamePoint"), pages[i].points);
    EXPECT_EQ(spriteOf("BtnNewGameStart"), "online/kind-" + std::to_string(i));
    EXPECT_EQ(shown("BtnNewGameLeft"), pages[i].left);
    EXPECT_EQ(shown("BtnNewGameRight"), pages[i].right);
  }
  // The right arrow is hidden on the last page, so the step is called directly to reach the upper
  // bound.
  named("NewGame")->getComponent<newGameEngine>()->navigation(1);
  EXPECT_EQ(textOf("TextNewGamePage"), "4/4") << "a step past the last kind stays on it";
}

TEST_F(NewGame, TheFriendlyKindOpensTheFriendPanelWithoutARequest) {
  newGameEngine::current = 3;
  ASSERT_TRUE(press("BtnNewGame"));
  ASSERT_TRUE(press("BtnNewGameStart"));
  // Gives a wrongly sent request time to reach the server; without the wait, the empty list below
  // would prove little.
  settle();
  EXPECT_TRUE(server.postsTo("wsNewGame").empty());
  EXPECT_TRUE(shown("PanelFriends"));
}

TEST_F(NewGame, AnOpenedDuelLeadsToTheActiveDuelsAndAnyOtherResultOnlyCloses) {
  newGameEngine::current = 1;
  ASSERT_TRUE(press("BtnNewGame"));
  // A one-time reply, so the second press of the start button can get a different result.
  server.replyOnce("wsNewGame",
                   {200, R"({"data":{"result":0,"message":"No opponent yet."}})", false});
  ASSERT_TRUE(press("BtnNewGameStart"));
  settle();
  std::vector<ReceivedPost> posts = server.postsTo("wsNewGame");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].field("gameType"), "1");
  EXPECT_EQ(posts[0].field("point"), "45") << "the profile's points";
  EXPECT_EQ(popup()["text"], "No opponent yet.");
  EXPECT_EQ(popup()["button"], "OK");
  ASSERT_TRUE(press("ButtonPopupCenter"));
  frame();
  EXPECT_EQ(world->sceneIndex(), 33);

  // Set to a tab other than the expected one, so the final check shows that the popup's button
  // chose the active duels.
  WSMyGames::gameMenu = WSMyGames::Menu::invite;
  server.replyOnce("wsNewGame", {200, R"({"data":{"result":1,"message":"Game Created."}})", false});
  ASSERT_TRUE(press("BtnNewGameStart"));
  settle();
  EXPECT_EQ(popup()["button"], "MY GAMES");
  ASSERT_TRUE(press("ButtonPopupCenter"));
  // The loading panel and the pause come with the press itself, while the scene changes in the
  // next frame. The pause is read before frame() because the panel belongs to the scene being
  // left.
  EXPECT_TRUE(shown("PanelNewGameLoading"));
  EXPECT_TRUE(named("NewGame")->getComponent<newGameEngine>()->paused);
  frame();
  EXPECT_EQ(world->sceneIndex(), 36);
  EXPECT_EQ(WSMyGames::gameMenu, WSMyGames::Menu::active);
}

TEST_F(NewGame, AnInvitationSendsTheTypedNameWholeAndCloses) {
  ASSERT_TRUE(press("BtnInvite"));
  InputField* field = named("InvateField")->getComponent<InputField>();
  EXPECT_EQ(field->placeholder, "USERNAME");
  EXPECT_EQ(textOf("PanelFriendsTitle"), "FRIENDY");
  EXPECT_EQ(textOf("TextInvateButton"), "INVITE");
  EXPECT_EQ(textOf("TextInvatePlaceholder"), "") << "the placeholder label stays blank";
  // The longest name the server accepts fits whole; a 16th character cannot be typed.
  field->setText("Ştefan_Ionescu1x");
  // The typed name has 16 characters and loses the last. The limit counts characters, not bytes:
  // the first letter takes two bytes in UTF-8, so the 15 that remain fill 16 bytes, and a byte
  // limit would have cut the 1 as well.
  EXPECT_EQ(field->text(), "Ştefan_Ionescu1");

  server.replyOnce(
      "wsGameInvite",
      {200, R"({"error":{"title":"Error","message":"No such player","btnText":"OK"}})", false});
  ASSERT_TRUE(press("BtnInvateSend"));
  settle();
  EXPECT_EQ(popup()["text"], "No such player");
  EXPECT_TRUE(shown("PanelInvate"));
  EXPECT_EQ(field->text(), "Ştefan_Ionescu1") << "the name stays for another try";
  ASSERT_TRUE(press("ButtonClosePopup"));

  server.replyJson("wsGameInvite", R"({"data":{"result":1},"error":null})");
  ASSERT_TRUE(press("BtnInvateSend"));
  settle();
  // The refused attempt was posted too, so the accepted one is the last in the list.
  EXPECT_EQ(server.postsTo("wsGameInvite").back().field("username"), "Ştefan_Ionescu1");
  EXPECT_FALSE(shown("PanelInvate"));
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(popup()["text"], "Your game invitation has been sent.");
}

// Through the real runner and scene: the invite field and the username panel take the same
// longest name, the one the server accepts, and not a character more.
TEST(NewGameHeadless, TheInviteFieldTakesAsLongANameAsTheUsernamePanel) {
  platformtest::TempDir data;
  // The script opens both panels through their engines' methods, types the same 16-character name
  // into each field and dumps once. The test starts no server, so the cut has to happen in the
  // fields themselves.
  menutest::GameRun run = menutest::runGameWith(
      data,
      "load 33\nwait 0.2\ncall invateGameEngine.actionInvatePanel true\ncall "
      "settingsEngine.actionSettingsPanel true\n"
      "type Canvas/PanelInvate/InvateWindow/InvateField Ştefan_Ionescu1x\n"
      "type Social/PanelSettings/Window/SettingsField Ştefan_Ionescu1x\ndump\n",
      "", "--service-uri http://127.0.0.1:9/webservice52.asmx/");
  ASSERT_EQ(run.status, 0) << run.errors;
  // One dump in the script gives one line, and the checks below index it.
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_EQ(menutest::textOf(run.lines[0], "InvateField"), "Ştefan_Ionescu1");
  EXPECT_EQ(menutest::textOf(run.lines[0], "SettingsField"), "Ştefan_Ionescu1");
}

}  // namespace
}  // namespace varnok::onlinetest
