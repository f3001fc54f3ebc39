// The event leaderboard and the team ratio bar of the hub against a server on loopback: which
// row template each place gets by kind and list, team colours, and the bar's share and winner.
#include <gtest/gtest.h>

#include "events/EventFixture.hpp"
#include "events/WSEventLeaderboard.hpp"

namespace varnok::onlinetest {
namespace {

// Builds a reply with ranks from 1 and scores falling from 49. Every row carries the same flag and
// winner count, and the character number equals the rank, so row 1 has character 1. Zero rows give
// an empty array with no error.
std::string standings(int rows, int winnerCount, int flag = 0) {
  json data = json::array();
  for (int r = 1; r <= rows; ++r)
    data.push_back({{"rank", r},
                    {"username", "p" + std::to_string(r)},
                    {"score", 50 - r},
                    {"userChar", r},
                    {"flag", flag},
                    {"winnerCount", winnerCount}});
  return json{{"data", data}, {"error", nullptr}}.dump();
}

class EventLeaderboard : public EventTest {
 protected:
  // Looked up on each call, so a test that opens the hub again gets the board of the scene now
  // open.
  WSEventLeaderboard& board() { return *component<WSEventLeaderboard>("List"); }
  // One look per row in board order, so a single comparison checks both the number of rows and the
  // template of each.
  std::vector<std::string> looks() {
    std::vector<std::string> out;
    for (const ObjectRef& row : board().list) out.push_back(rowLook(row));
    return out;
  }
};

// The sprites that tell the row templates apart. From row 4 on, B and A alternate among the
// winners, while rows past the winners all show A.
const std::string W = "ui/row", A = "mygames/row-a", B = "mygames/row-b";

TEST_F(EventLeaderboard, StandingsBeyondTheWinnersUseTheDisabledTemplate) {
  openHub({event(13)});
  // Twelve rows with ten winners leave two rows for the disabled template. Row 12 is the telling
  // one: it would show B if the alternation went on.
  server.replyJson("wsEventLeaderboard", standings(12, 10));
  ASSERT_TRUE(press("BtnLeaderboard"));
  settle();
  EXPECT_TRUE(shown("PanelLeaderboard"));
  EXPECT_FALSE(shown("PanelEvent"));
  EXPECT_FALSE(shown("ImageCup"));
  std::vector<ReceivedPost> sent = server.postsTo("wsEventLeaderboard");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].field("eventGameType"), "13");
  EXPECT_EQ(sent[0].field("win"), "0");
  // Row 4 takes the third template, row 5 the second; rows 11 and 12 are past the ten winners.
  EXPECT_EQ(looks(), (std::vector<std::string>{W, W, W, B, A, B, A, B, A, B, A, A}));
  // Index 10 holds rank 11, as the list counts from 0.
  EXPECT_EQ(rowText(board().list[10], 0), "11.");
  EXPECT_EQ(ExtensionFunction::GetComponentInChildren<Image>(board().list[10].get(), 5)->color,
            (Color{0.5f, 0.5f, 0.5f, 1}))
      << "a row without a team keeps its editor tint";
  EXPECT_EQ(rowSprite(board().list[0], 3), "event/flag-0");
  EXPECT_EQ(rowSprite(board().list[0], 4), "Char/atlasChar/char-01");

  ASSERT_TRUE(press("BtnLeaderboardBack"));
  EXPECT_TRUE(shown("PanelEvent"));
}

TEST_F(EventLeaderboard, WinnersAndTheTeamEventUseTheWinnerTemplatesForEveryRow) {
  // An ended event and a team event whose team is chosen, which are the two ways to a board that
  // ignores the winner count.
  openHub({event(13, {{"eventRun", false}}), event(14, {{"score", {{"flag", 1}}}})});
  // Only three winners for twelve rows, so any use of the count would show from row 4 on.
  server.replyJson("wsEventLeaderboard", standings(12, 3));
  ASSERT_TRUE(press("BtnWinner"));
  settle();
  EXPECT_TRUE(shown("ImageCup"));
  EXPECT_EQ(server.postsTo("wsEventLeaderboard")[0].field("win"), "1");
  std::vector<std::string> winners{W, W, W, B, A, B, A, B, A, B, A, B};
  EXPECT_EQ(looks(), winners);

  ASSERT_TRUE(press("BtnLeaderboardBack"));
  ASSERT_TRUE(press("BtnNext"));
  // The rows now carry flag 1, which the tint and flag sprite of the first row are checked
  // against.
  server.replyJson("wsEventLeaderboard", standings(12, 3, 1));
  ASSERT_TRUE(press("BtnLeaderboard"));
  settle();
  EXPECT_EQ(looks(), winners) << "the team event ignores the winner count";
  EXPECT_EQ(ExtensionFunction::GetComponentInChildren<Image>(board().list[0].get(), 5)->color,
            (Color{0, 0.3f, 1, 1}));
  EXPECT_EQ(rowSprite(board().list[0], 3), "event/flag-1");
}

// The fill is the second score's part of the sum: 10 / (30 + 10) = 0.25 and 15 / (5 + 15) = 0.75.
// With both scores at 0 there is no share to work out and the bar stays hidden. The last case
// repeats the first one's figures under kind 13, so the kind alone hides the bar.
TEST_F(EventLeaderboard, TheRatioBarShowsTeamTwosShareAndTheWinnersColour) {
  Color editorWinner{1, 1, 1, 1};
  struct Case {
    int kind, score1, score2, win;
    bool bar;
    float fill;
    Color winner;
  } cases[] = {
      {14, 30, 10, 1, true, 0.25f, Color{0, 0.3f, 1, 1}},
      {14, 5, 15, 2, true, 0.75f, Color{1, 0.2f, 0, 1}},
      {14, 5, 5, 0, true, 0.5f, editorWinner},
      {14, 0, 0, 0, false, 0, editorWinner},
      {13, 30, 10, 1, false, 0, editorWinner},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + ": " + std::to_string(c.score1) + "/" +
                 std::to_string(c.score2));
    // The hub is opened afresh for each case, so the winner's colour starts from its editor value.
    // The draw expects that white right after a case that turned it red.
    openHub({event(c.kind, {{"eventRun", false},
                            {"eventFlagScore1", c.score1},
                            {"eventFlagScore2", c.score2},
                            {"eventFlagWin", c.win}})});
    server.replyJson("wsEventLeaderboard", standings(2, 3));
    ASSERT_TRUE(press("BtnLeaderboard"));
    settle();
    EXPECT_EQ(shown("GFlag"), c.bar);
    if (c.bar) {
      EXPECT_FLOAT_EQ(named("ImageFlag2")->getComponent<Image>()->fillAmount, c.fill);
      EXPECT_EQ(textOf("TextFlag1"), std::to_string(c.score1));
      EXPECT_EQ(textOf("TextFlag2"), std::to_string(c.score2));
    }
    EXPECT_EQ(named("TextWinner")->getComponent<Label>()->color, c.winner);
  }
}

// The first load fills the board so that the failed one has rows to lose: an old list must not
// stay behind the error popup.
TEST_F(EventLeaderboard, AFailedLoadLeavesAnEmptyBoardAndCanBeRetried) {
  openHub({event(13)});
  server.replyJson("wsEventLeaderboard", standings(3, 3));
  ASSERT_TRUE(press("BtnLeaderboard"));
  settle();
  ASSERT_EQ(board().list.size(), 3u);
  ASSERT_TRUE(press("BtnLeaderboardBack"));
  config.set("service_uri", LoopbackServer::refusedUri());
  ASSERT_TRUE(press("BtnLeaderboard"));
  settle();
  EXPECT_EQ(popup(), connectionErrorPopup());
  EXPECT_TRUE(board().list.empty());
  // The address is put back before the button is pressed, as the press sends the request again.
  // The server still answers with the three rows set at the start.
  config.set("service_uri", server.uri());
  ASSERT_TRUE(press("ButtonPopupCenter"));
  settle();
  EXPECT_EQ(board().list.size(), 3u);
}

TEST_F(EventLeaderboard, ABoardNobodyIsOnYetSaysSoInOneRow) {
  openHub({event(13)});
  server.replyJson("wsEventLeaderboard", standings(0, 10));
  ASSERT_TRUE(press("BtnLeaderboard"));
  settle();
  // The notice is a row of the list like the others, so the next load has to remove it. Had it
  // stayed, the two new standings would make three rows.
  ASSERT_EQ(board().list.size(), 1u);
  EXPECT_EQ(rowText(board().list[0], 0), "not found");
  server.replyJson("wsEventLeaderboard", standings(2, 10));
  ASSERT_TRUE(press("BtnLeaderboardBack"));
  ASSERT_TRUE(press("BtnLeaderboard"));
  settle();
  EXPECT_EQ(looks(), (std::vector<std::string>{W, W}))
      << "the empty row goes with the next standings";
}

}  // namespace
}  // namespace varnok::onlinetest
