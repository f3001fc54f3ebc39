// Friends end to end: two headless games on two data directories against a real varnok-server.
// One player finds the other by name, adds and invites them; the invited player's online home
// shows the banner and the invitation, and they accept it.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "server/ChildServer.hpp"
#include "social/HeadlessGame.hpp"

namespace varnok {
namespace {

using headless::play;
using headless::shown;
using headless::shownTexts;
using headless::textOf;
using platformtest::TempDir;

constexpr const char* kFriendsSalt = "friends-end-to-end-salt";

TEST(FriendsEndToEnd, APlayerFoundByNameIsAddedAndInvitedAndAcceptsFromTheBanner) {
  TempDir serverDir, a, b;
  std::filesystem::path config = serverDir / "server.conf";
  std::ofstream(config) << "request_salt = " << kFriendsSalt
                        << "\nserver_port = 0\nmin_version = 0.1.0\n";
  for (const TempDir* d : {&a, &b}) platformtest::writeFile(*d / "prefs.json", R"({"RATEUS":1})");
  servertest::ChildServer server(
      {"--config", config.string(), "--db", (serverDir / "server.db").string()});
  std::string uri = "http://127.0.0.1:" + std::to_string(server.port()) + "/webservice52.asmx/";

  // The first start of each game opens the main menu; the online home makes the profile.
  std::string names[2];
  for (int i = 0; i < 2; ++i) {
    headless::GameRun first =
        play(i == 0 ? a : b, uri, kFriendsSalt, "wait 3.2\nclick BtnMultiplayer\nwait 0.5\ndump\n");
    ASSERT_EQ(first.status, 0) << first.errors;
    names[i] = first.dumps.at(0)["profile"]["username"];
    ASSERT_FALSE(names[i].empty());
  }
  const std::string& nameA = names[0];
  const std::string& nameB = names[1];

  headless::GameRun befriend =
      play(a, uri, kFriendsSalt,
           "wait 3.2\nclick BtnNewGame\ncall newGameEngine.navigation 3\nclick BtnNewGameStart\n"
           "wait 0.3\ndump\n"
           "type WSFriends.invateField " +
               nameB +
               "\nclick BtnFriendSearch\nwait 0.3\ndump\n"
               "click RowAdd\nwait 0.3\ndump\nclick ButtonClosePopup\n"
               "click RowInvite\nwait 0.3\ndump\n");
  ASSERT_EQ(befriend.status, 0) << befriend.errors;
  ASSERT_EQ(befriend.dumps.size(), 4u);
  EXPECT_TRUE(shown(befriend.dumps[0], "PanelFriends"));
  EXPECT_EQ(shownTexts(befriend.dumps[0], "RowNone"), std::vector<std::string>{"No friend"});
  EXPECT_EQ(shownTexts(befriend.dumps[1], "RowName"), std::vector<std::string>{nameB})
      << "found by name";
  EXPECT_EQ(befriend.dumps[2]["popup"]["text"], "Added as friend.");
  EXPECT_EQ(shownTexts(befriend.dumps[2], "RowName"), std::vector<std::string>{nameB})
      << "now the friend list";
  EXPECT_EQ(befriend.dumps[3]["popup"]["text"], "Your game invitation has been sent.");

  // B's online home polls 20 seconds of the game clock after it opens (ten real seconds).
  headless::GameRun invited =
      play(b, uri, kFriendsSalt,
           "wait 3.2\nwait 10.5\ndump\nclick BtnMyGames\nwait 0.5\nclick BtnMenu2\ndump\n"
           "click RowAccept\nwait 0.5\nclick BtnMenu0\ndump\n");
  ASSERT_EQ(invited.status, 0) << invited.errors;
  ASSERT_EQ(invited.dumps.size(), 3u);
  const headless::json& home = invited.dumps[0];
  EXPECT_EQ(home["scene"], 33);
  EXPECT_TRUE(shown(home, "GNotification")) << "the banner of the invitation";
  EXPECT_EQ(textOf(home, "TextNotificationSubMessage"), "Game Created.");
  EXPECT_NE(textOf(home, "TextNotificationMessage"), "");
  EXPECT_EQ(textOf(home, "TextMyGamesCount"), "2") << "the server's count and the banner's";
  EXPECT_EQ(invited.dumps[1]["scene"], 36);
  EXPECT_EQ(shownTexts(invited.dumps[1], "RowTitle"), std::vector<std::string>{nameA})
      << "the invitation";
  EXPECT_EQ(shownTexts(invited.dumps[2], "RowTitle"), std::vector<std::string>{nameA})
      << "accepted: an active duel";
  EXPECT_EQ(server.stop(), 0);
}

}  // namespace
}  // namespace varnok
