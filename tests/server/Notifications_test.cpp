// The notification poll: one banner per duel that another player opened for or with the player
// and that waits for them, in id order, with the configured poll interval; nothing for the rest.
#include "ServerFixture.hpp"

namespace varnok::servertest {
namespace {

class Notifications : public ServerTest {
 protected:
  json poll(const std::string& uuid, std::int64_t after) {
    return ok(uuid, "wsNotification",
              fields({{"userId", std::to_string(userId(uuid))}, {"id", std::to_string(after)}}));
  }
};

TEST_F(Notifications, ABannerForEachWaitingDuelByAnotherPlayerThenQuiet) {
  ok("ann", "wsSettings", fields({{"nusername", "AnnLee"}}));
  ok("ann", "wsNewChar", fields({{"id", "7"}}));
  json quiet = poll("bob", 0);
  EXPECT_EQ(quiet, (json{{"show", false},
                         {"id", 0},
                         {"message", ""},
                         {"gameType", 0},
                         {"repeatTime", 30.0},
                         {"userChar", 0}}));

  ok("ann", "wsFriendInvate",
     fields({{"user2Id", std::to_string(userId("bob"))}, {"username", "x"}, {"userChar2", "0"}}));
  ok("bob", "wsNewGame", fields({{"gameType", "1"}, {"point", "0"}}));  // bob's own duel: no banner
  ok("cat", "wsNewGame",
     fields({{"gameType", "1"}, {"point", "0"}}));  // cat joins bob's duel: no banner for bob

  json banner = poll("bob", quiet["id"]);
  EXPECT_TRUE(banner["show"].get<bool>());
  EXPECT_EQ(banner["gameType"], 3);
  EXPECT_EQ(banner["userChar"], 7);
  EXPECT_NE(banner["message"].get<std::string>().find("AnnLee"), std::string::npos);
  EXPECT_EQ(banner["repeatTime"], 30.0);
  EXPECT_EQ(banner["id"], ok("bob", "wsMyGames")["invite"][0]["id"]);

  json after = poll("bob", banner["id"]);
  EXPECT_FALSE(after["show"].get<bool>());
  EXPECT_EQ(after["id"], banner["id"]);

  ok("dan", "wsNewGame", fields({{"gameType", "2"}, {"point", "0"}}));
  ok("bob", "wsNewGame", fields({{"gameType", "2"}, {"point", "0"}}));  // bob joins dan's duel
  json joined = poll("dan", 0);
  EXPECT_FALSE(joined["show"].get<bool>()) << "dan opened the duel himself";
  json forBob = poll("bob", after["id"]);
  EXPECT_TRUE(forBob["show"].get<bool>()) << "bob now plays a duel that dan opened";
  EXPECT_EQ(forBob["gameType"], 2);
}

TEST_F(Notifications, SkipsDuelsThatNoLongerWaitAndRefusesAnotherPlayersId) {
  ok("ann", "wsFriendInvate",
     fields({{"user2Id", std::to_string(userId("bob"))}, {"username", "x"}, {"userChar2", "0"}}));
  int id = ok("bob", "wsMyGames")["invite"][0]["id"];
  ok("bob", "wsGameInviteAnswer", fields({{"id", std::to_string(id)}, {"answer", "R"}}));
  json poll0 = poll("bob", 0);
  EXPECT_FALSE(poll0["show"].get<bool>());
  EXPECT_EQ(poll0["id"], id) << "the declined duel is passed over for good";

  HttpReply other = post("bob", "wsNotification",
                         fields({{"userId", std::to_string(userId("ann"))}, {"id", "0"}}));
  EXPECT_TRUE(other.isError());
}

}  // namespace
}  // namespace varnok::servertest
