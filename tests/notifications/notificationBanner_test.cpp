// The notification banners against a server on loopback: the poll's intervals (20 s first, then
// the server's, a minute after a failure), the banner and its 12 s, the badge, and the stops.
#include <algorithm>

#include <gtest/gtest.h>

#include "events/EventFixture.hpp"
#include "notifications/WSNotification.hpp"

namespace varnok::onlinetest {
namespace {

// Builds a successful reply, marked by the null error. repeat is the wait before the next poll in
// game seconds, id is the position the next poll sends back, and the fixed userChar 6 shows up as
// the sprite char-06.
std::string answer(bool show, int id, double repeat, int kind = 0,
                   const std::string& message = "ada invites you") {
  return json{{"data",
               {{"show", show},
                {"id", id},
                {"message", message},
                {"gameType", kind},
                {"repeatTime", repeat},
                {"userChar", 6}}},
              {"error", nullptr}}
      .dump();
}

class Banner : public EventTest {
 protected:
  // Runs game seconds (the clock runs at twice real time) and lets any poll be answered.
  void gameSeconds(double seconds) {
    // Halved because of the doubled clock: gameSeconds(21) runs 10.5 real seconds.
    realSeconds(seconds / 2);
    settle();
  }
  // Counts requests that reached the server, so a refused connection does not show up here.
  size_t polls() const { return server.postsTo("wsNotification").size(); }
};

TEST_F(Banner, TheFirstPollWaitsTwentySecondsAndLaterOnesTheServersInterval) {
  server.replyJson("wsNotification", answer(false, 41, 5));
  openHome();
  WSNotification::lastGamePlayId = 40;
  // 19.5 s is just short of the first wait of 20 s, and one more second passes it.
  gameSeconds(19.5);
  EXPECT_EQ(polls(), 0u);
  gameSeconds(1);
  ASSERT_EQ(polls(), 1u);
  ReceivedPost first = server.postsTo("wsNotification")[0];
  EXPECT_EQ(first.field("userId"), "7");
  EXPECT_EQ(first.field("id"), "40");
  // The signed text is the user id followed by the position: 7 and 40 give "740".
  EXPECT_EQ(first.field("key"), WSUtility::getKey("740", "wsNotification"));
  EXPECT_EQ(WSNotification::lastGamePlayId, 41);
  EXPECT_FALSE(shown("GNotification")) << "show false moves only the position and the interval";
  gameSeconds(4.5);
  EXPECT_EQ(polls(), 1u);
  gameSeconds(1);
  EXPECT_EQ(polls(), 2u);
  // The position taken from the first answer is what the second poll sends.
  EXPECT_EQ(server.postsTo("wsNotification")[1].field("id"), "41");
}

TEST_F(Banner, AFailedPollIsRepeatedAMinuteLater) {
  openHome();
  // The first poll, due at 20 s, meets a refused connection. The working address is back before
  // the retry.
  config.set("service_uri", LoopbackServer::refusedUri());
  gameSeconds(21);
  config.set("service_uri", server.uri());
  server.replyJson("wsNotification", answer(false, 1, 5));
  // Ends at 79 s, just under a minute after the failure; the next three seconds pass that minute.
  gameSeconds(58);
  EXPECT_EQ(polls(), 0u);
  gameSeconds(3);
  EXPECT_EQ(polls(), 1u);
}

TEST_F(Banner, AnIntervalBeyondFloatRangeIsRefusedAndThePollRepeatedAMinuteLater) {
  // 1e39 is a valid double in JSON but exceeds the largest float, about 3.4e38.
  server.replyJson("wsNotification", answer(false, 41, 1e39));
  openHome();
  WSNotification::lastGamePlayId = 40;
  gameSeconds(21);
  ASSERT_EQ(polls(), 1u);
  // The id 41 in that answer was usable, yet the position stays at 40: an answer is taken whole or
  // not at all.
  EXPECT_EQ(WSNotification::lastGamePlayId, 40) << "a refused answer moves nothing";
  server.replyJson("wsNotification", answer(false, 41, 5));
  gameSeconds(58);
  EXPECT_EQ(polls(), 1u);
  gameSeconds(3);
  EXPECT_EQ(polls(), 2u);
  EXPECT_EQ(WSNotification::lastGamePlayId, 41);
}

TEST_F(Banner, ABannerShowsForTwelveSecondsAndRaisesTheBadge) {
  openHome();
  EXPECT_EQ(textOf("TextMyGamesCount"), "2");
  server.replyJson("wsNotification", answer(true, 50, 8, 7));
  PlayedSounds::get().take();
  gameSeconds(21);
  EXPECT_TRUE(shown("GNotification"));
  EXPECT_EQ(textOf("TextNotificationMessage"), "ada invites you");
  EXPECT_EQ(textOf("TextNotificationSubMessage"), "Game Created.");
  EXPECT_EQ(spriteOf("ImageNotificationCup"), "mygames/logo-4") << "kind 7 shares the last logo";
  EXPECT_EQ(spriteOf("ImageNotificationUserChar"), "Char/atlasChar/char-06");
  std::vector<std::string> played = PlayedSounds::get().take();
  // Searched for, since other sounds may have been played in the same 21 s.
  EXPECT_NE(std::find(played.begin(), played.end(), "notfy"), played.end());
  EXPECT_EQ(WSMain::myGamesCount, 3);
  EXPECT_EQ(textOf("TextMyGamesCount"), "3");
  EXPECT_TRUE(shown("GBadge"));

  // A second banner 8 s later fills the same banner; the first one's end hides it.
  server.replyJson("wsNotification", answer(true, 51, 100, 1, "cem invites you"));
  // The first banner came up at about 21 s and the second fills it at about 29 s. The hiding at
  // about 33 s, between the last two checks, is therefore the first one's twelve seconds running
  // out. The interval of 100 keeps a third poll out of the way.
  gameSeconds(8.2);
  EXPECT_EQ(textOf("TextNotificationMessage"), "cem invites you");
  EXPECT_EQ(spriteOf("ImageNotificationCup"), "mygames/logo-1");
  EXPECT_EQ(textOf("TextMyGamesCount"), "4");
  gameSeconds(3);
  EXPECT_TRUE(shown("GNotification"));
  gameSeconds(1.5);
  EXPECT_FALSE(shown("GNotification"));
}

TEST_F(Banner, AnErrorReplyOrNoProfileEndsPolling) {
  server.replyJson("wsNotification", errorReply("5", "No."));
  openHome();
  gameSeconds(21);
  EXPECT_EQ(polls(), 1u);
  EXPECT_FALSE(popup()["open"]) << "polling is silent";
  // 80 s is longer than the minute after which a failed poll is repeated, so an error reply is
  // shown to stop polling for good, not to delay it.
  gameSeconds(80);
  EXPECT_EQ(polls(), 1u);

  WSMain::userId = 0;
  server.replyJson("wsEvent", eventsReply({event(13)}));
  open(97);
  settle();
  // Far beyond the first wait of 20 s. The count stays at the one poll made in the first half of
  // the test.
  gameSeconds(100);
  EXPECT_EQ(polls(), 1u) << "no profile: the hub's banner never asks";
}

TEST_F(Banner, ThePlainBannerOfTheOtherScreensLeavesTheBadgeAlone) {
  openHome();
  server.replyJson("wsEvent", eventsReply({event(13)}));
  open(97);
  settle();
  server.replyJson("wsNotification", answer(true, 60, 30));
  gameSeconds(21);
  EXPECT_TRUE(shown("GNotification"));
  // The home screen's banner would have raised this to 3. Here the banner appears and the position
  // moves to 60, but the count is left as it was.
  EXPECT_EQ(WSMain::myGamesCount, 2);
  EXPECT_EQ(WSNotification::lastGamePlayId, 60);
}

}  // namespace
}  // namespace varnok::onlinetest
