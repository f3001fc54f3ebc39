// Starting event games against a server on loopback: play from the hub for each event kind,
// the team choice first for the team event, the error "2" popups, play again from the result
// screen and the event game picker of the online home.
#include <gtest/gtest.h>

#include "events/EventFixture.hpp"
#include "events/WSEventNewGameEnd.hpp"
#include "flow/utilityEngine.hpp"

namespace varnok::onlinetest {
namespace {

// Presses the buttons that start event games and follows each reply to a game scene, my games, a
// popup or the store. Three fixtures cover the three ways in: EventEntry from the hub, scene 97,
// PlayAgain from the result, scene 98, and EventGamePicker from the online home. The hub stores
// the event list in the static WSEvent::eventModel, which later steps read and some tests edit
// directly. Scene changes need frames after the reply, hence the frame(2) calls before a scene is
// checked.
class EventEntry : public EventTest {
 protected:
  // A failed ASSERT in here returns from this helper alone, and the calling test carries on with
  // its own checks.
  void playOn(const std::vector<json>& events) {
    openHub(events);
    ASSERT_TRUE(press("BtnGame"));
    settle();
  }
};

TEST_F(EventEntry, ALockedEventSendsNothing) {
  // The press itself must succeed: a locked event keeps its button, but it leads to neither a
  // request nor a popup.
  playOn({event(13, {{"eventRun", false}})});
  EXPECT_TRUE(server.postsTo("wsEventNewGame").empty());
  EXPECT_FALSE(popup()["open"]);
}

TEST_F(EventEntry, KindsThirteenAndFifteenStartTheirGamesAtOnce) {
  for (int kind : {13, 15}) {
    SCOPED_TRACE(kind);
    server.replyJson("wsEventNewGame", successReply("Good luck", 1));
    // The scenes text is a list split at the dashes, not a range: "2-5" gives the two games
    // expected below, where a range would give four.
    playOn({event(kind, {{"scenes", "2-5"}, {"score", {{"flag", 0}}}})});
    // Posts of both rounds pile up on the server, so each round looks at the last one.
    std::vector<ReceivedPost> sent = server.postsTo("wsEventNewGame");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().field("gameType"), std::to_string(kind));
    EXPECT_EQ(sent.back().field("point"), "0");
    EXPECT_EQ(sent.back().field("flag"), "0");
    frame(2);
    EXPECT_EQ(multiEndEngine::id, 0) << "an event series";
    EXPECT_EQ(multiEndEngine::multiCup, kind);
    ASSERT_EQ(run->gameList.size(), 2u);
    EXPECT_EQ(world->sceneIndex(), run->gameList[0].gameSceneNumber);
  }
}

TEST_F(EventEntry, OtherKindsLeadToMyGamesAndAResultOtherThanOneOnlyInforms) {
  server.replyJson("wsEventNewGame", successReply("Your event game waits.", 1));
  // Result 1 alone does not start a series: this kind gets a popup that leads to my games, where
  // kinds 13 and 15 would go straight to the first game.
  playOn({event(16)});
  EXPECT_EQ(popup()["text"], "Your event game waits.");
  EXPECT_EQ(popup()["button"], "MY GAMES");
  ASSERT_TRUE(press("ButtonPopupCenter"));
  frame(2);
  EXPECT_EQ(world->sceneIndex(), 36);

  server.replyJson("wsEventNewGame", successReply("Not today.", 0));
  // Uses a kind that would start at once on result 1, so it is the result 0 that keeps the player
  // on the hub.
  playOn({event(13)});
  EXPECT_EQ(popup()["text"], "Not today.");
  EXPECT_EQ(popup()["button"], "OK");
  EXPECT_EQ(world->sceneIndex(), 97);
}

TEST_F(EventEntry, ErrorTwoAsksForAReloadOrForMyGamesWithoutAClose) {
  // The last argument picks what the popup's only way out does: "reload" fetches the event list
  // again and "mygames" opens scene 36.
  server.replyJson("wsEventNewGame", errorReply("2", "Play has closed.", "reload"));
  playOn({event(13)});
  EXPECT_FALSE(popup()["canClose"]);
  ASSERT_TRUE(press("ButtonPopupCenter"));
  frame(2);
  settle();
  // One request from opening the hub and one from the reload.
  EXPECT_EQ(server.postsTo("wsEvent").size(), 2u) << "the hub reloaded itself";

  server.replyJson("wsEventNewGame", errorReply("2", "A game waits in MY GAMES.", "mygames"));
  ASSERT_TRUE(press("BtnGame"));
  settle();
  EXPECT_FALSE(popup()["canClose"]);
  ASSERT_TRUE(press("ButtonPopupCenter"));
  frame(2);
  EXPECT_EQ(world->sceneIndex(), 36);
}

TEST_F(EventEntry, OtherErrorsCloseAndAnOldAppGoesToTheStore) {
  server.replyJson("wsEventNewGame", errorReply("4", "No games left."));
  playOn({event(13)});
  EXPECT_TRUE(popup()["canClose"]);
  EXPECT_EQ(world->sceneIndex(), 97);
  // The first popup has to go before the game button is pressed again for the second error.
  closePopup();
  server.replyJson("wsEventNewGame", errorReply("99", "Update."));
  ASSERT_TRUE(press("BtnGame"));
  settle();
  EXPECT_FALSE(popup()["canClose"]);
  ASSERT_TRUE(press("ButtonPopupCenter"));
  EXPECT_EQ(links.opened.size(), 1u);
}

TEST_F(EventEntry, TheTeamEventAsksForATeamFirstAndThenSendsIt) {
  // The second event is there to give the hub another page to turn to further down.
  openHub({event(14), event(13)});
  ASSERT_TRUE(press("BtnGame"));
  settle();
  EXPECT_TRUE(shown("PanelFlag"));
  EXPECT_TRUE(server.postsTo("wsEventNewGame").empty());

  server.replyJson("wsEventSetUserFlag", successReply());
  ASSERT_TRUE(press("BtnTeam2"));
  settle();
  ASSERT_EQ(server.postsTo("wsEventSetUserFlag").size(), 1u);
  EXPECT_EQ(server.postsTo("wsEventSetUserFlag")[0].field("flag"), "2");
  EXPECT_FALSE(shown("PanelFlag"));
  EXPECT_EQ(spriteOf("Background"), "event/background-2");
  // The accepted team is written into the stored event directly, so the next start can send it
  // without fetching the list again.
  EXPECT_EQ(WSEvent::eventModel.data[0].score.flag, 2);
  EXPECT_FALSE(shown("BtnLeaderboard")) << "the page is not redrawn";
  // Turning the page away and back redraws it from the stored event, which now has a team, and the
  // leaderboard button appears.
  ASSERT_TRUE(press("BtnNext"));
  ASSERT_TRUE(press("BtnPrev"));
  EXPECT_TRUE(shown("BtnLeaderboard"));

  server.replyJson("wsEventNewGame", successReply("Game opened.", 1));
  ASSERT_TRUE(press("BtnGame"));
  settle();
  std::vector<ReceivedPost> sent = server.postsTo("wsEventNewGame");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].field("gameType"), "14");
  EXPECT_EQ(sent[0].field("flag"), "2");
  // Kind 14 followed by team 2 gives "142". The expected key comes from the game's own getKey, so
  // this checks what goes into the key and not how it is computed.
  EXPECT_EQ(sent[0].field("key"), WSUtility::getKey("142", "wsEventNewGame"))
      << "kind and team run together";
  EXPECT_EQ(popup()["button"], "MY GAMES");
}

TEST_F(EventEntry, ARefusedTeamLeavesThePanelOpenWithoutAMessage) {
  openHub({event(14)});
  ASSERT_TRUE(press("BtnGame"));
  // A refusal is silent: the panel stays up for another choice, and the stored team must remain 0,
  // or the next start would send a team the server never accepted.
  server.replyJson("wsEventSetUserFlag", errorReply("3", "Already in a team."));
  ASSERT_TRUE(press("BtnTeam1"));
  settle();
  EXPECT_TRUE(shown("PanelFlag"));
  EXPECT_FALSE(popup()["open"]);
  EXPECT_EQ(WSEvent::eventModel.data[0].score.flag, 0);
}

class PlayAgain : public EventTest {
 protected:
  // The result screen after a series of `kind` with no new best (nothing is reported).
  void openResult(int kind, const std::vector<json>& events) {
    // The hub is opened first because it fills the stored event list that play again searches. The
    // kind and score are set after it and before scene 98 opens, as the result screen works from
    // them.
    server.replyJson("wsEvent", eventsReply(events));
    open(97);
    settle();
    multiEndEngine::multiCup = kind;
    multiEndEngine::score = 0;
    open(98);
    settle();
  }
};

TEST_F(PlayAgain, StartsTheGamesOfTheFirstStoredEventOfTheKindJustPlayed) {
  // Two events share kind 15 and hold three games and one, so the length of the game list tells
  // which was taken. The leading kind 13 event shows that the search goes by kind, not by
  // position.
  openResult(15, {event(13, {{"scenes", "7"}}), event(15, {{"scenes", "2-3-4"}}),
                  event(15, {{"scenes", "9"}})});
  // Result 0 would only inform the player on the hub; here it must still start the series.
  server.replyJson("wsEventNewGame", successReply("", 0));
  ASSERT_TRUE(press("BtnPlayAgain"));
  settle();
  ASSERT_EQ(server.postsTo("wsEventNewGame").size(), 1u);
  EXPECT_EQ(server.postsTo("wsEventNewGame")[0].field("gameType"), "15");
  frame(2);
  ASSERT_EQ(run->gameList.size(), 3u) << "any reply without an error starts the series";
  EXPECT_EQ(world->sceneIndex(), run->gameList[0].gameSceneNumber);
  EXPECT_EQ(multiEndEngine::multiCup, 15);
}

TEST_F(PlayAgain, AnErrorHidesPlayAgainForGood) {
  openResult(13, {event(13)});
  // After an error the message can be closed and the player stays on the result, but the button to
  // try again is gone.
  server.replyJson("wsEventNewGame", errorReply("4", "No games left."));
  ASSERT_TRUE(press("BtnPlayAgain"));
  settle();
  EXPECT_EQ(popup()["text"], "No games left.");
  EXPECT_TRUE(popup()["canClose"]);
  EXPECT_FALSE(shown("BtnPlayAgain"));
  EXPECT_EQ(world->sceneIndex(), 98);
}

TEST_F(PlayAgain, AnEventThatNoLongerRunsSendsNothing) {
  // The result screen obeys the same lock as the hub: an event with eventRun false sends no
  // request.
  openResult(13, {event(13, {{"eventRun", false}})});
  ASSERT_TRUE(press("BtnPlayAgain"));
  settle();
  EXPECT_TRUE(server.postsTo("wsEventNewGame").empty());
}

TEST_F(PlayAgain, WithoutStoredGamesOfThatKindThePlayerStaysOnTheResult) {
  openResult(15, {event(15, {{"scenes", "2"}})});
  // With the kind changed to 16, the search for kind 15 finds nothing even though the reply is a
  // success. The loading panel must not stay up then, or it would cover a screen the player cannot
  // leave.
  WSEvent::eventModel.data[0].gameType = 16;  // the list changed under the result screen
  server.replyJson("wsEventNewGame", successReply("", 1));
  ASSERT_TRUE(press("BtnPlayAgain"));
  settle();
  frame(2);
  EXPECT_EQ(world->sceneIndex(), 98);
  EXPECT_FALSE(shown("PanelLoading"));
  EXPECT_FALSE(shown("BtnPlayAgain"));
}

// Adds nothing to EventTest; it groups the tests that start from the online home instead of the
// hub.
class EventGamePicker : public EventTest {};

TEST_F(EventGamePicker, PagesWithoutWrappingAndOpensAGameOfThePageKind) {
  openHome();
  ASSERT_TRUE(press("BtnEventGamePicker"));
  EXPECT_TRUE(shown("PanelEventGame"));
  EXPECT_EQ(textOf("TextEventGamePage"), "1/5");
  EXPECT_FALSE(shown("BtnEventGameLeft"));
  EXPECT_TRUE(shown("BtnEventGameRight"));
  // Just the third page uses the second layout, and EventGameLeft shows on the second and fourth
  // pages.
  struct Page {
    bool type2, left;
  } pages[] = {{false, false}, {false, true}, {true, false}, {false, true}, {false, false}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    if (i > 0) {
      ASSERT_TRUE(press("BtnEventGameRight"));
    }
    EXPECT_EQ(shown("EventGameType2"), pages[i].type2);
    EXPECT_EQ(shown("EventGameType1"), !pages[i].type2);
    EXPECT_EQ(shown("EventGameLeft"), pages[i].left);
  }
  EXPECT_EQ(textOf("TextEventGamePage"), "5/5");
  EXPECT_FALSE(shown("BtnEventGameRight"));
  EXPECT_TRUE(shown("BtnEventGameLeft"));

  server.replyJson("wsEventGame", successReply("Opened.", 1));
  ASSERT_TRUE(press("BtnEventGameStart"));
  settle();
  ASSERT_EQ(server.postsTo("wsEventGame").size(), 1u);
  // The picker sends the page index counted from zero, so page 5/5 sends 4, unlike the hub, which
  // sends the event's own kind such as 13.
  EXPECT_EQ(server.postsTo("wsEventGame")[0].field("gameType"), "4");
  EXPECT_EQ(server.postsTo("wsEventGame")[0].field("point"), "45");
  EXPECT_EQ(popup()["button"], "MY GAMES");
}

TEST_F(EventGamePicker, EachPageIsNamedAfterItsEventOrNumberedAndSaysWhatEventsAre) {
  // Two events for three checked pages cover each way to a name: "event3" has a text, EXPERTS; the
  // unknown key falls back to the page number, EVENT 2; and the third page has no event at all, so
  // it shows EVENT 3.
  WSEvent::eventModel.data.resize(2);
  WSEvent::eventModel.data[0].name = "event3";
  WSEvent::eventModel.data[1].name = "no such key";
  openHome();
  ASSERT_TRUE(press("BtnEventGamePicker"));
  const char* names[] = {"EXPERTS", "EVENT 2", "EVENT 3"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    if (i > 0) {
      ASSERT_TRUE(press("BtnEventGameRight"));
    }
    EXPECT_EQ(textOf("TextEventGameName"), names[i]);
    // rfind with position 0 can match only at the start, so this tests the beginning of the line
    // and leaves the rest free.
    EXPECT_EQ(textOf("TextEventGameInfoLine").rfind("Join events", 0), 0u)
        << textOf("TextEventGameInfoLine");
  }
  EXPECT_EQ(textOf("TextEventGameStart"), "PLAY");
}

}  // namespace
}  // namespace varnok::onlinetest
