// The event hub against a server on loopback: the opening page, paging round the list, the
// page's figures and buttons, the time left and its countdown, and the reload when it runs out.
#include <gtest/gtest.h>

#include "events/EventFixture.hpp"

namespace varnok::onlinetest {
namespace {

using EventHub = EventTest;

// The page shown last is kept only when no event is active; otherwise the hub opens on the first
// active one. In the first case the flags false, true, true give index 1, so the label reads 2/3.
TEST_F(EventHub, OpensOnTheFirstActiveEventOrStaysOnThePageShownLast) {
  struct Case {
    int before;
    std::vector<bool> active;
    int opened;
  } cases[] = {
      {0, {false, true, true}, 1},
      {2, {false, false, false}, 2},
      {5, {false, false}, 0},  // the page shown last is past the new list: wrapped to the first
      {0, {false}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    // Set before the hub opens, because this static index stands for the page left by an earlier
    // visit.
    WSEvent::current = c.before;
    std::vector<json> events;
    for (bool a : c.active) events.push_back(event(13, {{"eventActive", a}}));
    openHub(events);
    EXPECT_EQ(WSEvent::current, c.opened);
    EXPECT_EQ(textOf("TextPage"),
              std::to_string(c.opened + 1) + "/" + std::to_string(c.active.size()));
    // EventActive is a cover, so it is shown exactly when the open page's event is not active.
    EXPECT_EQ(shown("EventActive"), !c.active[static_cast<size_t>(c.opened)])
        << "an inactive event is covered";
  }
}

TEST_F(EventHub, PagingWrapsInBothDirections) {
  openHub({event(13), event(14), event(15)});
  ASSERT_TRUE(press("BtnPrev"));
  EXPECT_EQ(textOf("TextPage"), "3/3");
  ASSERT_TRUE(press("BtnNext"));
  EXPECT_EQ(textOf("TextPage"), "1/3");
  // With a single event both directions wrap onto the same page, so the label has to stay at 1/1.
  openHub({event(13)});
  ASSERT_TRUE(press("BtnNext"));
  EXPECT_EQ(textOf("TextPage"), "1/1");
  ASSERT_TRUE(press("BtnPrev"));
  EXPECT_EQ(textOf("TextPage"), "1/1");
}

TEST_F(EventHub, APageShowsTheEventsFiguresButtonsAndLayer) {
  openHub({event(13, {{"name", "event2"}, {"score", {{"score1", 15}, {"score2", 5}}}}),
           event(16, {{"eventRun", false},
                      {"score", {{"score1", 0}, {"score2", 7}, {"lastRank", 3}}}})});
  EXPECT_EQ(textOf("TextName"), "AVENGERS");
  EXPECT_EQ(textOf("TextLeaderboardName"), "AVENGERS");
  // 15 is 75% of the two figures' sum, 15 + 5 = 20.
  EXPECT_EQ(textOf("TextScore0"), "%75");
  EXPECT_EQ(textOf("TextScore1"), "15");
  EXPECT_EQ(textOf("BtnGameText"), "PLAY");
  EXPECT_EQ(spriteOf("BtnGame"), "event/button-play");
  EXPECT_FALSE(shown("BtnWinner"));
  EXPECT_FALSE(shown("GLastRank"));
  EXPECT_TRUE(shown("EventType2"));
  EXPECT_FALSE(shown("EventType1"));
  EXPECT_EQ(named("TextTime")->getComponent<Label>()->color, (Color{0, 1, 0, 1}));

  // The second event has ended and carries a last rank, so the page must write both states of each
  // object it changes. One that only switched things on would keep the green time label and the
  // play sprite of the first page.
  ASSERT_TRUE(press("BtnNext"));
  EXPECT_EQ(textOf("TextScore0"), "%0") << "no best score yet, whatever the second figure";
  EXPECT_EQ(textOf("BtnGameText"), "LOCKED");
  EXPECT_EQ(spriteOf("BtnGame"), "event/button-locked");
  EXPECT_TRUE(shown("BtnWinner"));
  EXPECT_TRUE(shown("GLastRank"));
  EXPECT_EQ(textOf("TextLastRank"), "3");
  EXPECT_EQ(named("TextTime")->getComponent<Label>()->color, (Color{1, 1, 1, 1}));
}

// All three events carry an allowance of 5, so the field alone cannot be what brings the counter
// up. On the second page it shows what remains: 5 - 2 = 3.
TEST_F(EventHub, TheEventLeftCounterShowsOnlyOnTheSecondPage) {
  openHub({event(13, {{"eventLeftScore", 5}}),
           event(15, {{"eventLeftScore", 5}, {"score", {{"score2", 2}}}}),
           event(16, {{"eventLeftScore", 5}})});
  EXPECT_FALSE(shown("EventLeft"));
  ASSERT_TRUE(press("BtnNext"));
  EXPECT_TRUE(shown("EventLeft"));
  EXPECT_EQ(textOf("TextEventLeft"), "3");
  EXPECT_TRUE(shown("BtnGame"));
  ASSERT_TRUE(press("BtnNext"));
  EXPECT_FALSE(shown("EventLeft"));

  // 5 - 6 would be -1; the counter stops at 0 and the play button goes away.
  openHub({event(13), event(15, {{"eventLeftScore", 5}, {"score", {{"score2", 6}}}})});
  ASSERT_TRUE(press("BtnNext"));
  EXPECT_EQ(textOf("TextEventLeft"), "0");
  EXPECT_FALSE(shown("BtnGame")) << "the allowance is used up";
}

TEST_F(EventHub, TheTeamEventHidesItsLeaderboardUntilATeamIsChosen) {
  // Three events of the same kind: running without a team, running with team 2, and ended. Only
  // the first hides the leaderboard button.
  openHub({event(14), event(14, {{"score", {{"flag", 2}}}}), event(14, {{"eventRun", false}})});
  EXPECT_FALSE(shown("BtnLeaderboard"));
  EXPECT_TRUE(shown("EventType1"));
  ASSERT_TRUE(press("BtnNext"));
  EXPECT_TRUE(shown("BtnLeaderboard"));
  // The background's number follows the team flag, here 2.
  EXPECT_EQ(spriteOf("Background"), "event/background-2");
  ASSERT_TRUE(press("BtnNext"));
  EXPECT_TRUE(shown("BtnLeaderboard")) << "the event has ended";
}

TEST_F(EventHub, TimeLeftReadsInMinutesHoursOrDays) {
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {{59, "0m 59s"},   {3599, "59m 59s"}, {3600, "1h 00m"},
               {3725, "1h 02m"}, {86400, "1d 00h"}, {90061, "1d 01h"}};
  // The cases sit on both sides of each change of unit. Only the two largest units are shown, the
  // second padded to two digits: 3725 s is 1h 2m 5s and reads "1h 02m", and 90061 s drops its
  // minute and second.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    openHub({event(13, {{"timeLeft", c.seconds}})});
    EXPECT_EQ(textOf("TextTime"), c.text);
  }
}

TEST_F(EventHub, TheCountdownTicksEveryTwoGameSecondsAndReloadsTheHubPastZero) {
  openHub({event(13, {{"timeLeft", 2}}), event(15, {{"timeLeft", 500}})});
  EXPECT_EQ(textOf("TextTime"), "0m 02s");
  // The extra 0.05 s carries the clock just past the first tick, so each later wait of one real
  // second crosses exactly one more.
  realSeconds(1.05);  // two seconds of the game clock
  EXPECT_EQ(textOf("TextTime"), "0m 01s");
  ASSERT_TRUE(press("BtnNext"));
  // This page was not open when the tick came, yet it reads 500 - 1 = 499 s, which is 8m 19s.
  EXPECT_EQ(textOf("TextTime"), "8m 19s") << "every page counts from the same reply";
  ASSERT_TRUE(press("BtnPrev"));
  realSeconds(1);
  EXPECT_EQ(textOf("TextTime"), "0m 00s");
  // Reaching zero does not reload; the hub asks again only on the tick after it.
  EXPECT_EQ(server.postsTo("wsEvent").size(), 1u);
  realSeconds(1);
  settle();
  EXPECT_EQ(world->sceneIndex(), 97);
  EXPECT_EQ(server.postsTo("wsEvent").size(), 2u) << "the reloaded hub asks again";
}

TEST_F(EventHub, RefreshReplacesTheListAndRestartsTheCountdown) {
  openHub({event(13, {{"timeLeft", 100}})});
  EXPECT_FALSE(shown("BtnRefresh"));
  // 120 game seconds are 60 ticks, which leaves 100 - 60 = 40 on the label.
  realSeconds(60.1);  // 120 seconds of the game clock
  EXPECT_TRUE(shown("BtnRefresh"));
  EXPECT_EQ(textOf("TextTime"), "0m 40s");
  // The new reply has to be in place before the press, since the press sends the request it
  // answers.
  server.replyJson("wsEvent", eventsReply({event(13, {{"timeLeft", 300}})}));
  ASSERT_TRUE(press("BtnRefresh"));
  settle();
  EXPECT_FALSE(shown("BtnRefresh"));
  EXPECT_EQ(textOf("TextTime"), "5m 00s");
}

TEST_F(EventHub, AnErrorOrALostConnectionKeepsTheStoredList) {
  // A stored entry of kind 15 is planted first, so the checks at the end can tell a kept list from
  // a cleared or replaced one.
  WSEvent::eventModel.data.push_back(EventModel{});
  WSEvent::eventModel.data[0].gameType = 15;
  server.replyJson("wsEvent", errorReply("5", "Closed for now."));
  open(97);
  settle();
  EXPECT_EQ(popup()["text"], "Closed for now.");
  EXPECT_FALSE(shown("PanelEvent"));
  EXPECT_EQ(WSEvent::eventModel.data.size(), 1u);
  EXPECT_EQ(WSEvent::eventModel.data[0].gameType, 15);
}

TEST_F(EventHub, AnEmptyListShowsNoPage) {
  openHub({});
  EXPECT_FALSE(shown("PanelEvent"));
  // Long enough for three countdown ticks. With no events there is no time to run out, so no
  // second request may follow.
  realSeconds(3);
  EXPECT_EQ(server.postsTo("wsEvent").size(), 1u);
}

}  // namespace
}  // namespace varnok::onlinetest
