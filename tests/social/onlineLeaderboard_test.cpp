// The online leaderboard screen against a server on loopback: the board shown first with its
// points legend, switching to a cup board, and which row template each position gets.
#include <gtest/gtest.h>

#include "social/SocialFixture.hpp"
#include "social/WSLeaderboard.hpp"
#include "social/leaderboardList.hpp"

namespace varnok::onlinetest {
namespace {

// Checks the leaderboard screen by opening it, pressing board buttons and reading the posted board
// type, the sprites and the rows. board() builds the replies: each player has rank 1 while the
// score falls as 100 - p, so a position read from the rank would show at once. The fixture sets a
// nine-row reply before opening scene 35, because opening already sends the first request; later
// posts are counted on top of that one. The last test needs no server and fills a list from a
// small template built by hand.
std::string board(int rows) {
  json data = json::array();
  for (int p = 1; p <= rows; ++p)
    data.push_back(
        {{"rank", 1}, {"username", "p" + std::to_string(p)}, {"score", 100 - p}, {"userChar", p}});
  return json{{"data", data}, {"error", nullptr}}.dump();
}

class OnlineLeaderboard : public SocialTest {
 protected:
  OnlineLeaderboard() {
    server.replyJson("wsLeaderboard", board(9));
    open(35);
    settle();
  }
  WSLeaderboard& leaderboard() { return *component<WSLeaderboard>("List"); }
  std::vector<std::string> legend() {
    return {textOf("TextPoint0"), textOf("TextPoint1"), textOf("TextPoint2"), textOf("TextPoint3")};
  }
};

TEST_F(OnlineLeaderboard, OpensOnTotalPointsWithTheLegendAndNoCupPicture) {
  std::vector<ReceivedPost> sent = server.postsTo("wsLeaderboard");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].field("leaderboardType"), "4");
  EXPECT_EQ(legend(), (std::vector<std::string>{"(1POINT)", "(2POINT)", "(3POINT)", "(10POINT)"}));
  EXPECT_FALSE(shown("CupImage"));
  EXPECT_TRUE(shown("CupText"));
  EXPECT_EQ(spriteOf("BtnBoard4"), "ui/menu-on");
  EXPECT_EQ(spriteOf("BtnBoard0"), "ui/menu-off");
}

TEST_F(OnlineLeaderboard, ACupBoardShowsItsCupAndAnEmptyLegend) {
  ASSERT_TRUE(press("BtnBoard2"));
  settle();
  EXPECT_EQ(server.postsTo("wsLeaderboard").back().field("leaderboardType"), "2");
  EXPECT_TRUE(shown("CupImage"));
  EXPECT_EQ(spriteOf("CupImage"), "online/cup-gold");
  EXPECT_FALSE(shown("CupText"));
  EXPECT_EQ(legend(), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(spriteOf("BtnBoard2"), "ui/menu-on");
  EXPECT_EQ(spriteOf("BtnBoard4"), "ui/menu-off");
}

// The first three positions share one template, and from the fourth on two others alternate,
// starting with row-a.
TEST_F(OnlineLeaderboard, PositionsFollowTheListOrderAndPickTheirTemplates) {
  const std::vector<ObjectRef>& rows = leaderboard().list;
  ASSERT_EQ(rows.size(), 9u);
  const char* looks[] = {"ui/row",        "ui/row",        "ui/row",
                         "mygames/row-a", "mygames/row-b", "mygames/row-a",
                         "mygames/row-b", "mygames/row-a", "mygames/row-b"};
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(rowLook(rows[i]), looks[i]);
    EXPECT_EQ(rowText(rows[i], 0), std::to_string(i + 1) + ".")
        << "the server's equal ranks do not count";
    EXPECT_EQ(rowText(rows[i], 1), "p" + std::to_string(i + 1));
    // Position p has the score 100 - p, so index 0 reads 99 and index 8 reads 91. The picture
    // number is p as well, hence i + 1 below.
    EXPECT_EQ(rowText(rows[i], 2), std::to_string(99 - i));
    EXPECT_EQ(rowSprite(rows[i], 3), resCharSprites::atlasPictures()[i + 1]);
  }
}

TEST_F(OnlineLeaderboard, ATapDuringALoadChangesTheButtonsButSendsNothing) {
  // The last value holds the reply back until releaseStalls(), which keeps the screen loading
  // while the test acts.
  server.replyOnce("wsLeaderboard", {200, board(2), true});
  ASSERT_TRUE(press("BtnBoard0"));
  frame();
  EXPECT_FALSE(press("BtnBoard1")) << "the loading panel covers the buttons";
  // Calls the handler directly, since a press cannot reach the button now. The buttons and the cup
  // change at once, but no request follows, so the two posts are the opening one and that for
  // board 0.
  leaderboard().actionLeaderboardChange(1);
  EXPECT_EQ(spriteOf("BtnBoard1"), "ui/menu-on");
  EXPECT_EQ(spriteOf("CupImage"), "online/cup-silver");
  server.releaseStalls();
  settle();
  std::vector<ReceivedPost> sent = server.postsTo("wsLeaderboard");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].field("leaderboardType"), "0") << "the rows are the earlier board's";
  EXPECT_EQ(leaderboard().list.size(), 2u);
}

TEST_F(OnlineLeaderboard, AnErrorKeepsTheRowsAndTheBackButtonLeaves) {
  server.replyJson("wsLeaderboard", errorReply("5", "Later."));
  ASSERT_TRUE(press("BtnBoard0"));
  settle();
  EXPECT_EQ(popup()["text"], "Later.");
  // The nine rows are those loaded at opening; the failed board neither clears nor replaces them.
  EXPECT_EQ(leaderboard().list.size(), 9u);
  closePopup();
  ASSERT_TRUE(press("BtnBack"));
  frame(2);
  EXPECT_EQ(world->sceneIndex(), 33);
}

// Scores fall by two for each row: the first has 100 and the fiftieth 100 - 2 * 49 = 2.
TEST_F(SocialTest, TheSampleFillerMakesFiftyRowsCountingDownFromAHundred) {
  GameObject* item = world->createObject("Item");
  // The order of creation matters, as rowText() finds the parts by child index: 0 is the place, 1
  // the name and 2 the score.
  for (const char* part : {"Place", "Name", "Score"})
    world->createObject(part, &item->transform())->addComponent<Label>();
  item->setActive(false);
  // The template stays outside this object, so the child count is that of the copies alone.
  GameObject* list = world->createObject("SampleList");
  list->addComponent<leaderboardList>()->item1 = item;
  frame();
  ASSERT_EQ(list->transform().childCount(), 50);
  ObjectRef first = &list->transform().child(0)->gameObject();
  ObjectRef last = &list->transform().child(49)->gameObject();
  EXPECT_EQ(rowText(first, 0), "1.");
  EXPECT_EQ(rowText(first, 1), "username");
  EXPECT_EQ(rowText(first, 2), "100");
  EXPECT_EQ(rowText(last, 0), "50.");
  EXPECT_EQ(rowText(last, 2), "2");
}

}  // namespace
}  // namespace varnok::onlinetest
