// The five leaderboards: best first, only players who scored, top 100, equal scores sharing a
// rank, each board ranking its own figure.
#include "ServerFixture.hpp"

namespace varnok::servertest {
namespace {

class Leaderboard : public ServerTest {
 protected:
  // Players "p0".."pN-1" created over HTTP, then given cups and points straight in the storage.
  void seed(int count, const std::function<StatsDelta(int)>& delta) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i) ids.push_back(userId("p" + std::to_string(i)));
    storage->write([&](Tx& tx) {
      for (int i = 0; i < count; ++i) tx.addStats(ids[static_cast<std::size_t>(i)], delta(i));
    });
  }
  json board(int type) {
    return ok("viewer", "wsLeaderboard", fields({{"leaderboardType", std::to_string(type)}}));
  }
};

TEST_F(Leaderboard, FiveBoardsBestFirstWithTheirOwnScores) {
  seed(4, [](int i) {
    StatsDelta d;
    d.cups = {i, 3 - i, i == 2 ? 5 : 0, 0};
    d.points = 10 * i;
    return d;
  });
  auto scores = [&](int type) {
    std::vector<int> s;
    for (const json& row : board(type)) s.push_back(row["score"]);
    return s;
  };
  EXPECT_EQ(scores(0), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(scores(1), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(scores(2), (std::vector<int>{5}));
  EXPECT_TRUE(scores(3).empty());
  EXPECT_EQ(scores(4), (std::vector<int>{30, 20, 10}));
  json top = board(4)[0];
  EXPECT_EQ(
      top,
      (json{{"rank", 1}, {"username", profile("p3")["username"]}, {"score", 30}, {"userChar", 0}}));
}

TEST_F(Leaderboard, TopHundredWithSharedRanks) {
  seed(105, [](int i) {
    StatsDelta d;
    d.points = i < 3 ? 500 : 400 - i;
    return d;
  });
  json rows = board(4);
  ASSERT_EQ(rows.size(), 100u);
  EXPECT_EQ(rows[0]["rank"], 1);
  EXPECT_EQ(rows[2]["rank"], 1);
  EXPECT_EQ(rows[3]["rank"], 4);
  EXPECT_EQ(rows[0]["username"], profile("p0")["username"]) << "ties: the older account first";
  EXPECT_EQ(rows[99]["score"], 400 - 99);
}

}  // namespace
}  // namespace varnok::servertest
