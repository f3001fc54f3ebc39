// The real headless game against a server that breaks the ways networks and servers break:
// whatever the fault, the player gets the connection-error popup, and once the server is well
// again its button gets the screen through; a banner reply out of range is refused, not obeyed.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/TestSupport.hpp"
#include "support/FaultServer.hpp"
#include "support/ScriptedGame.hpp"

namespace varnok {
namespace {

using nlohmann::json;
using testsupport::Fault;
using testsupport::FaultServer;
using testsupport::ScriptedGame;

constexpr const char* kProfile =
    R"({"data":{"id":7,"username":"ada","point":12,"played":3},"error":null})";

// The first start of a game opens the main menu; its multiplayer button leads to the online home.
constexpr const char* kToOnlineHome = "wait 3.2\nclick BtnMultiplayer\nwait 0.5";

json connectionErrorPopup() {
  return {{"open", true},
          {"title", "Error"},
          {"text", "Check internet connection."},
          {"button", "Try Again"},
          {"canClose", false}};
}

bool showsText(const json& dump, const std::string& text) {
  for (const json& o : dump["objects"])
    if (o["active"].get<bool>() && o.value("text", "") == text) return true;
  return false;
}

size_t postsTo(const FaultServer& server, const std::string& endpoint) {
  size_t count = 0;
  for (const std::string& e : server.posts()) count += e == endpoint;
  return count;
}

// A fresh player's game whose requests may wait one second: a stall is over quickly.
class FaultyServerTest {
 protected:
  explicit FaultyServerTest(std::map<std::string, std::string> replies, Fault first)
      : server(std::move(replies), first) {
    platformtest::writeFile(data / "prefs.json",
                            R"({"RATEUS":1})");  // no rating prompt over the home
  }

  ScriptedGame start() {
    return ScriptedGame(data, {"VARNOK_REQUEST_TIMEOUT=1", "VARNOK_REQUEST_SALT=fault-salt"},
                        {"--service-uri", server.uri()});
  }

  platformtest::TempDir data;
  FaultServer server;
};

class EveryFault : public FaultyServerTest, public ::testing::TestWithParam<Fault> {
 protected:
  EveryFault() : FaultyServerTest({{"wsMain", kProfile}}, GetParam()) {}
};

TEST_P(EveryFault,
       TheOnlineHomeShowsTheConnectionErrorAndItsButtonGetsTheProfileOnceTheServerIsWell) {
  ScriptedGame game = start();
  json failed = game.dumpAfter(kToOnlineHome);
  ASSERT_TRUE(failed.is_object()) << "the game hung or died: " << game.errors();
  EXPECT_EQ(failed["scene"], 33);
  EXPECT_EQ(failed["popup"], connectionErrorPopup());
  EXPECT_NE(failed["profile"]["username"], "ada");

  server.setFault(Fault::none);
  json healed = game.dumpAfter("click ButtonPopupCenter\nwait 0.5");
  ASSERT_TRUE(healed.is_object()) << game.errors();
  EXPECT_EQ(healed["popup"]["open"], false);
  EXPECT_EQ(healed["profile"]["username"], "ada");
  EXPECT_TRUE(showsText(healed, "ada")) << "the name is on the screen";
  // A refused post never reaches the server; every other fault spoils one post, and the retry is
  // another.
  EXPECT_EQ(postsTo(server, "wsMain"), GetParam() == Fault::refuse ? 1u : 2u);
  EXPECT_EQ(game.finish(), 0) << game.errors();
}

INSTANTIATE_TEST_SUITE_P(Network, EveryFault,
                         ::testing::Values(Fault::refuse, Fault::resetMidBody, Fault::stall,
                                           Fault::status500, Fault::truncatedJson,
                                           Fault::hugeDeclaredBody, Fault::hugeUndeclaredBody,
                                           Fault::wrongTypes),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           return testsupport::faultName(info.param);
                         });

// Each online screen with its own request, met by one of the faults; the home before it is well.
struct Screen {
  const char* name;
  const char* openFromHome;
  const char* endpoint;
  const char* healthyReply;
  const char* shownOnceLoaded;
  Fault fault;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

const Screen kScreens[] = {
    {"MyGames", "click BtnMyGames\nwait 0.5", "wsMyGames",
     R"({"data":{"active":[{"id":57,"gameType":0,"gameTitle":"Bob","gameScene":"0"}],"end":[],"invite":[]},"error":null})",
     "Bob", Fault::resetMidBody},
    {"Leaderboard", "click BtnLeaderboard\nwait 0.5", "wsLeaderboard",
     R"({"data":[{"rank":1,"username":"Bob","score":90,"userChar":2}],"error":null})", "Bob",
     Fault::truncatedJson},
    {"FriendList",
     "click BtnNewGame\ncall newGameEngine.navigation 3\nclick BtnNewGameStart\nwait 0.5",
     "wsFriendlist", R"({"data":[{"id":1,"userId":8,"username":"Bob","userChar":2}],"error":null})",
     "Bob", Fault::wrongTypes},
    {"EventHub", "click BtnEventGame\nwait 0.5", "wsEvent",
     R"({"data":[{"id":1,"name":"event2","scenes":"2-3","gameType":1,"eventRun":true,"eventActive":true,)"
     R"("repeatTime":600,"score":{"id":0,"flag":0,"score1":0,"score2":0,"lastRank":0},"timeLeft":4000}],"error":null})",
     "AVENGERS", Fault::stall},
};

class EveryScreen : public FaultyServerTest, public ::testing::TestWithParam<Screen> {
 protected:
  EveryScreen()
      : FaultyServerTest({{"wsMain", kProfile}, {GetParam().endpoint, GetParam().healthyReply}},
                         Fault::none) {}
};

TEST_P(EveryScreen, AFaultOfItsRequestShowsTheConnectionErrorAndItsButtonLoadsTheScreen) {
  const Screen& screen = GetParam();
  ScriptedGame game = start();
  json home = game.dumpAfter(kToOnlineHome);
  ASSERT_TRUE(home.is_object()) << game.errors();
  ASSERT_EQ(home["profile"]["username"], "ada");

  server.setFault(screen.fault);
  json failed = game.dumpAfter(screen.openFromHome);
  ASSERT_TRUE(failed.is_object()) << "the game hung or died: " << game.errors();
  EXPECT_EQ(failed["popup"], connectionErrorPopup()) << testsupport::faultName(screen.fault);
  EXPECT_FALSE(showsText(failed, screen.shownOnceLoaded));

  server.setFault(Fault::none);
  json healed = game.dumpAfter("click ButtonPopupCenter\nwait 0.5");
  ASSERT_TRUE(healed.is_object()) << game.errors();
  EXPECT_EQ(healed["popup"]["open"], false);
  EXPECT_TRUE(showsText(healed, screen.shownOnceLoaded));
  EXPECT_EQ(postsTo(server, screen.endpoint), 2u) << "one post spoiled, one retried";
  EXPECT_EQ(game.finish(), 0) << game.errors();
}

INSTANTIATE_TEST_SUITE_P(Online, EveryScreen, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           return std::string(info.param.name);
                         });

// A banner reply whose repeatTime no float can hold is unreadable, like any other out-of-range
// member: the poll counts as failed and comes again a minute later, instead of waiting forever.
class BannerReplies : public FaultyServerTest, public ::testing::Test {
 protected:
  BannerReplies()
      : FaultyServerTest(
            {{"wsMain", kProfile},
             {"wsNotification", R"({"data":{"show":false,"id":41,"message":"","gameType":0,)"
                                R"("repeatTime":1e39,"userChar":6},"error":null})"}},
            Fault::none) {}
};

TEST_F(BannerReplies, ARepeatTimeBeyondFloatRangeIsRefusedAndThePollComesAgain) {
  ScriptedGame game = start();
  // The online home polls 20 s of the game clock after it opens, then a minute after a failure;
  // the clock runs at twice real time.
  json later = game.dumpAfter(std::string(kToOnlineHome) + "\nwait 45");
  ASSERT_TRUE(later.is_object()) << "the game hung or died: " << game.errors();
  EXPECT_EQ(later["scene"], 33);
  EXPECT_GE(postsTo(server, "wsNotification"), 2u) << game.errors();
}

}  // namespace
}  // namespace varnok
