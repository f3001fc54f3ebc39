// The event result screen against a server on loopback: the series' figures, a new best
// reported and the exact "True" that keeps play again, and no report without a new best.
#include <gtest/gtest.h>

#include "events/EventFixture.hpp"
#include "events/WSEventGameEnd.hpp"

namespace varnok::onlinetest {
namespace {

// Every test starts with one stored event: kind 13, running, with a best score of 10. Whether a
// series counts as a new best is judged against that entry.
class EventResult : public EventTest {
 protected:
  EventResult() {
    EventModel stored;
    stored.gameType = 13;
    stored.eventRun = true;
    stored.score.score1 = 10;
    WSEvent::eventModel.data = {stored};
  }
  // The figures are static and must be set before scene 98 opens, because the screen works from
  // them as it loads.
  void finishSeries(int kind, int score, int throws) {
    multiEndEngine::id = 0;
    multiEndEngine::multiCup = kind;
    multiEndEngine::score = score;
    multiEndEngine::shootedCount = throws;
    multiEndEngine::multiTime = 95;
    open(98);
    settle();
  }
};

TEST_F(EventResult, NoNewBestSendsNothingAndShowsNoBadge) {
  struct Case {
    // A new best must be strictly higher, so 10 against 10 is not one. The 40 would beat the
    // stored 10, but no entry of kind 15 exists to compare it with.
    int kind, score;
  } cases[] = {{13, 10}, {13, 3}, {15, 40}};  // equal, lower, a kind not in the stored list
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    finishSeries(c.kind, c.score, 20);
    EXPECT_TRUE(server.postsTo("wsEventGameEnd").empty());
    EXPECT_FALSE(shown("GHighScore"));
    EXPECT_EQ(textOf("TextScore1"), std::to_string(c.score));
    EXPECT_TRUE(shown("BtnPlayAgain")) << "keeps its editor visibility";
  }
  EXPECT_EQ(WSEvent::eventModel.data[0].score.score1, 10);
}

TEST_F(EventResult, ANewBestIsReportedAndTrueKeepsPlayAgain) {
  server.replyJson("wsEventGameEnd", successReply("True", 1));
  finishSeries(13, 17, 40);
  std::vector<ReceivedPost> sent = server.postsTo("wsEventGameEnd");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].field("gameType"), "13");
  EXPECT_EQ(sent[0].field("id"), "0");
  EXPECT_EQ(sent[0].field("score"), "17");
  EXPECT_EQ(sent[0].field("shootcount"), "40");
  EXPECT_EQ(sent[0].field("time"), "95");
  // Pins the two strings that go into the key rather than its result.
  EXPECT_EQ(sent[0].field("key"), WSUtility::getKey("017", "wsEventGameEnd"));
  // The stored best rises from 10 to 17 on this screen, without the hub's list being fetched
  // again.
  EXPECT_EQ(WSEvent::eventModel.data[0].score.score1, 17);
  EXPECT_TRUE(shown("GHighScore"));
  EXPECT_EQ(textOf("TextEndNewHighScore"), "NEW HIGH SCORE")
      << "hidden when the screen's texts were bound";
  // 17 of 40 is 42.5 percent, shown as 42.
  EXPECT_EQ(textOf("TextShootRate1"), "%42");
  EXPECT_TRUE(shown("BtnPlayAgain"));
  EXPECT_EQ(named("TextScore1")->getComponent<Label>()->color, (Color{1, 1, 1, 1}));
}

TEST_F(EventResult, AnythingButTrueHidesPlayAgainAndTurnsTheScoreRed) {
  // The match is case-sensitive: a lower-case "true" counts as a refusal.
  for (const char* message : {"true", "False", ""}) {
    SCOPED_TRACE(message);
    // The pass before raised the stored best to 11. Without this reset the next 11 would only
    // equal it and no report would be sent.
    WSEvent::eventModel.data[0].score.score1 = 10;
    server.replyJson("wsEventGameEnd", successReply(message, 1));
    finishSeries(13, 11, 20);
    EXPECT_FALSE(shown("BtnPlayAgain"));
    EXPECT_EQ(named("TextScore1")->getComponent<Label>()->color, (Color{1, 0, 0, 1}));
    // The badge depends on the score alone, not on whether another game is allowed.
    EXPECT_TRUE(shown("GHighScore"));
  }
}

TEST_F(EventResult, AFailedReportIsRetriedWithTheSameFigures) {
  config.set("service_uri", LoopbackServer::refusedUri());
  // Zero throws also check that the rate is not worked out by dividing by them.
  finishSeries(13, 12, 0);
  EXPECT_EQ(popup(), connectionErrorPopup());
  config.set("service_uri", server.uri());
  server.replyJson("wsEventGameEnd", successReply("True", 1));
  ASSERT_TRUE(press("ButtonPopupCenter"));
  settle();
  std::vector<ReceivedPost> sent = server.postsTo("wsEventGameEnd");
  // The first attempt went to the refused address, so the server sees the retry alone.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].field("score"), "12");
  EXPECT_EQ(textOf("TextShootRate1"), "%0") << "no throws";
  EXPECT_TRUE(shown("GHighScore"));
}

TEST_F(EventResult, AnErrorReplyLeavesTheScreenUndrawn) {
  server.replyJson("wsEventGameEnd", errorReply("2", "Play has closed.", "reload"));
  finishSeries(13, 30, 20);
  EXPECT_EQ(popup()["text"], "Play has closed.");
  EXPECT_TRUE(popup()["canClose"]);
  EXPECT_FALSE(shown("GHighScore"));
  // The figures are drawn only after a successful reply, so the score label is still empty here.
  EXPECT_EQ(textOf("TextScore1"), "");
}

TEST_F(EventResult, HomeLeadsToTheHub) {
  server.replyJson("wsEvent", eventsReply({event(13)}));
  // A score of 1 is below the stored best, so no report comes between the screen and the home
  // button.
  finishSeries(13, 1, 5);
  ASSERT_TRUE(press("BtnHome"));
  frame(2);
  EXPECT_EQ(world->sceneIndex(), 97);
}

}  // namespace
}  // namespace varnok::onlinetest
