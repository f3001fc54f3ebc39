// The duel result screen against a server on loopback: the report of the duel's totals, the
// verdict's labels, backgrounds and sounds, the header from the duel run state, and its buttons.
#include <gtest/gtest.h>

#include "duels/multiEndEngine.hpp"
#include "online/OnlineFixture.hpp"

namespace varnok::onlinetest {
namespace {

// Opens the duel result screen, scene 34, on prepared wsGameEnd replies and reads back what it
// shows. The constructor fills static fields with a finished duel: the header and the reported
// totals come from those, while the verdict and both score columns come from the reply. A test
// therefore sets the fields and the reply before open(34), and calls settle() before it reads
// anything the reply brings.
class DuelResult : public OnlineTest {
 protected:
  DuelResult() {
    multiEndEngine::id = 57;
    multiEndEngine::multiCup = 1;
    multiEndEngine::score = 10;
    multiEndEngine::shootedCount = 12;
    multiEndEngine::multiTime = 125;
    multiEndEngine::username = "Bob";
    // The rival's character, 9, differs from the player's own, 4, so swapped portraits would fail
    // the header test.
    multiEndEngine::userChar = 9;
    WSMain::userChar = 4;
  }
  std::vector<std::string> labels(const std::vector<const char*>& names) {
    std::vector<std::string> out;
    for (const char* n : names) out.push_back(textOf(n));
    return out;
  }
};

TEST_F(DuelResult, TheVerdictShowsTheFiguresTheBackgroundAndItsSound) {
  struct Case {
    const char* data;
    bool win;
    const char* sound;
    bool waiting;
    std::vector<std::string> mine, theirs;
    const char* verdict;
  };
  // A rate is score over shots: 10 of 12 is 83.3 percent, shown as %83, and no shots at all gives
  // %0. A win sounds "winner" while the rival is still to play and "win" once both are done; a
  // loss sounds "lose" either way. The third reply leaves out isRivalWaiting, which must count as
  // false.
  Case cases[] = {
      {R"("youScore":10,"youShootCount":12,"isRivalWaiting":true,"youWin":true)",
       true,
       "winner",
       true,
       {"10", "12", "%83"},
       {"", "", ""},
       ""},
      {R"("youScore":3,"youShootCount":20,"rivalScore":9,"rivalShootCount":18,"isRivalWaiting":false,"youWin":false)",
       false,
       "lose",
       false,
       {"3", "20", "%15"},
       {"9", "18", "%50"},
       "GAME OVER"},
      {R"("youScore":9,"youShootCount":10,"rivalScore":2,"rivalShootCount":0,"youWin":true)",
       true,
       "win",
       false,
       {"9", "10", "%90"},
       {"2", "0", "%0"},
       "WINNER"},
      {R"("youScore":0,"youShootCount":0,"isRivalWaiting":true,"youWin":false)",
       false,
       "lose",
       true,
       {"0", "0", "%0"},
       {"", "", ""},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    server.replyJson("wsGameEnd", std::string(R"({"data":{)") + c.data + "}}");
    open(34);
    // Drops the sounds recorded so far, so the comparison below sees just the one the reply sets
    // off.
    PlayedSounds::get().take();
    settle();
    EXPECT_EQ(shown("BgWin"), c.win);
    EXPECT_EQ(shown("BgLose"), !c.win);
    EXPECT_EQ(PlayedSounds::get().take(), std::vector<std::string>{c.sound});
    EXPECT_EQ(shown("WaitingImage1"), c.waiting);
    EXPECT_EQ(shown("WaitingImage2"), c.waiting);
    EXPECT_EQ(labels({"TextScore1", "TextShootCount1", "TextShootRate1"}), c.mine);
    EXPECT_EQ(labels({"TextScore2", "TextShootCount2", "TextShootRate2"}), c.theirs);
    EXPECT_EQ(textOf("TextResult"), c.verdict) << "the headline waits with the rival";
    EXPECT_FALSE(shown("PanelWsLoading"));
  }
  std::vector<ReceivedPost> reports = server.postsTo("wsGameEnd");
  ASSERT_EQ(reports.size(), 4u) << "one report per visit";
  EXPECT_EQ(reports[0].field("score"), "10");
  EXPECT_EQ(reports[0].field("shootcount"), "12");
  EXPECT_EQ(reports[0].field("time"), "125");
}

TEST_F(DuelResult, TheHeaderComesFromTheDuelRunState) {
  struct Case {
    int cup;
    int seconds;
    const char* cupSprite;
    const char* time;
  };
  // The cup sprite stops at 4, so cup 5 shows cup-4. Minutes wrap at the hour: 3725 seconds is 1
  // hour, 2 minutes and 5 seconds, and shows as 2:05.
  for (Case c : {Case{1, 125, "duel/cup-1", "2:05"}, Case{5, 59, "duel/cup-4", "0:59"},
                 Case{0, 60, "duel/cup-0", "1:00"}, Case{3, 3725, "duel/cup-3", "2:05"}}) {
    SCOPED_TRACE(c.time);
    multiEndEngine::multiCup = c.cup;
    multiEndEngine::multiTime = c.seconds;
    server.replyJson("wsGameEnd", R"({"data":{}})");
    // There is no settle() after this, because the header must be drawn without waiting for the
    // reply.
    open(34);
    EXPECT_EQ(spriteOf("ImageTitle"), c.cupSprite);
    EXPECT_EQ(textOf("TextTime"), c.time);
    EXPECT_EQ(textOf("TextEndScoreTitle2"), "Bob");
    EXPECT_EQ(spriteOf("ImageUserChar1"), "Char/atlasChar/char-04");
    EXPECT_EQ(spriteOf("ImageUserChar2"), "Char/atlasChar/char-09");
  }
}

TEST_F(DuelResult, AnErrorLeavesTheResultEmptyAndBothButtonsLeadToTheFinishedDuels) {
  server.replyJson("wsGameEnd",
                   R"({"error":{"title":"Error","message":"Unknown duel","btnText":"OK"}})");
  server.replyJson("wsMyGames", R"({"data":{"active":[],"end":[],"invite":[]}})");
  for (const char* buttonName : {"BtnHome", "BtnMyGames"}) {
    SCOPED_TRACE(buttonName);
    open(34);
    settle();
    EXPECT_EQ(popup()["text"], "Unknown duel");
    EXPECT_TRUE(popup()["canClose"]);
    EXPECT_FALSE(shown("BgWin"));
    EXPECT_FALSE(shown("BgLose"));
    EXPECT_EQ(textOf("TextScore1"), "");
    ASSERT_TRUE(press("ButtonClosePopup"));
    // Starts from the other tab, so the check for the finished duels below proves that the button
    // itself changed it.
    WSMyGames::gameMenu = WSMyGames::Menu::active;
    ASSERT_TRUE(press(buttonName));
    EXPECT_TRUE(shown("PanelLoading"));
    frame();
    EXPECT_EQ(world->sceneIndex(), 36);
    EXPECT_EQ(WSMyGames::gameMenu, WSMyGames::Menu::end);
  }
}

TEST_F(DuelResult, ALostConnectionResendsTheSameTotals) {
  // The single 502 is used up by the first report, and the lasting reply below then answers the
  // resend.
  server.replyOnce("wsGameEnd", {502, "", false});
  server.replyJson("wsGameEnd", R"({"data":{"youScore":10,"youShootCount":12,"youWin":true}})");
  open(34);
  settle();
  ASSERT_EQ(popup(), connectionErrorPopup());
  ASSERT_TRUE(press("ButtonPopupCenter"));
  settle();
  std::vector<ReceivedPost> reports = server.postsTo("wsGameEnd");
  ASSERT_EQ(reports.size(), 2u);
  // Compares whole field sets, so a retry that cleared or recounted any total would fail.
  EXPECT_EQ(reports[0].fields, reports[1].fields);
  EXPECT_TRUE(shown("BgWin"));
}

}  // namespace
}  // namespace varnok::onlinetest
