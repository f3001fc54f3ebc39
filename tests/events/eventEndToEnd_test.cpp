// Events end to end: the real headless game against a real varnok-server with two events. The
// player plays the kind 13 event to its result screen with a new best, plays it again, and
// chooses a team for the team event.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "server/ChildServer.hpp"
#include "social/HeadlessGame.hpp"

namespace varnok {
namespace {

using headless::play;
using headless::shown;
using headless::spriteOf;
using headless::textOf;
using platformtest::TempDir;

constexpr const char* kEventsSalt = "events-end-to-end-salt";

// Open all day, every day, without a game allowance: the server answers "True" to every report.
constexpr const char* kEvents =
    "event.1.kind = 13\nevent.1.name = event1\nevent.1.title = Legends\nevent.1.scenes = 0\n"
    "event.1.start = 2020-01-01\nevent.1.period = 86400\nevent.1.play = 86400\nevent.1.games = "
    "0\nevent.1.winners = 3\n"
    "event.2.kind = 14\nevent.2.name = event2\nevent.2.title = Teams\nevent.2.scenes = 0\n"
    "event.2.start = 2020-01-01\nevent.2.period = 86400\nevent.2.play = 86400\nevent.2.games = "
    "0\nevent.2.winners = 3\n";

// The hoop of the first cup (catalogue game 0, scene 5) by the solver's winning throw, twenty
// times: the countdown first, then each ball lands before the next; the series then ends.
std::string playHoop() {
  std::string script = "wait 3.2\n";
  for (int t = 0; t < 20; ++t) script += "drag 540 360 540 665 0.1\nwait 2.5\n";
  return script + "wait 5\n";
}

TEST(EventEndToEnd, AKind13SeriesEndsWithANewBestAndPlaysAgainAndATeamIsChosen) {
  TempDir serverDir, player;
  std::filesystem::path config = serverDir / "server.conf";
  std::ofstream(config) << "request_salt = " << kEventsSalt
                        << "\nserver_port = 0\nmin_version = 0.1.0\n"
                        << kEvents;
  platformtest::writeFile(player / "prefs.json", R"({"RATEUS":1})");
  servertest::ChildServer server(
      {"--config", config.string(), "--db", (serverDir / "server.db").string()});
  std::string uri = "http://127.0.0.1:" + std::to_string(server.port()) + "/webservice52.asmx/";

  headless::GameRun series =
      play(player, uri, kEventsSalt,
           "wait 3.2\nclick BtnMultiplayer\nwait 0.5\nclick BtnEventGame\nwait 0.5\ndump\n"
           "click BtnGame\nwait 0.5\ndump\n" +
               playHoop() +
               "dump\n"
               "click BtnPlayAgain\nwait 0.5\ndump\n");
  ASSERT_EQ(series.status, 0) << series.errors;
  ASSERT_EQ(series.dumps.size(), 4u);
  const headless::json& hub = series.dumps[0];
  ASSERT_EQ(hub["scene"], 97);
  EXPECT_EQ(textOf(hub, "TextPage"), "1/2");
  EXPECT_EQ(textOf(hub, "TextName"), "LEGENDS");
  EXPECT_EQ(textOf(hub, "BtnGameText"), "PLAY");

  const headless::json& game = series.dumps[1];
  EXPECT_EQ(game["scene"], 5);
  EXPECT_EQ(game["duel"]["id"], 0);
  EXPECT_EQ(game["duel"]["multiCup"], 13);

  const headless::json& result = series.dumps[2];
  ASSERT_EQ(result["scene"], 98);
  EXPECT_FALSE(result["popup"]["open"]) << result["popup"];
  int score = result["duel"]["score"];
  EXPECT_GT(score, 0);
  EXPECT_EQ(textOf(result, "TextScore1"), std::to_string(score));
  EXPECT_EQ(textOf(result, "TextShootCount1"),
            std::to_string(result["duel"]["shootedCount"].get<int>()));
  EXPECT_TRUE(shown(result, "GHighScore")) << "a first score is a new best";
  EXPECT_TRUE(shown(result, "BtnPlayAgain")) << "the server answered True";

  const headless::json& again = series.dumps[3];
  EXPECT_EQ(again["scene"], 5) << "the same event's games again";
  EXPECT_EQ(again["duel"]["score"], 0);
  EXPECT_EQ(again["duel"]["multiCup"], 13);

  headless::GameRun team =
      play(player, uri, kEventsSalt,
           "wait 3.2\nclick BtnEventGame\nwait 0.5\nclick BtnNext\ndump\nclick BtnGame\ndump\n"
           "click BtnTeam1\nwait 0.3\ndump\nclick BtnGame\nwait 0.3\ndump\n");
  ASSERT_EQ(team.status, 0) << team.errors;
  ASSERT_EQ(team.dumps.size(), 4u);
  EXPECT_EQ(textOf(team.dumps[0], "TextName"), "AVENGERS");
  EXPECT_FALSE(shown(team.dumps[0], "BtnLeaderboard")) << "no team yet";
  EXPECT_TRUE(shown(team.dumps[1], "PanelFlag"));
  EXPECT_FALSE(shown(team.dumps[2], "PanelFlag"));
  EXPECT_EQ(spriteOf(team.dumps[2], "Background"), "event/background-1");
  EXPECT_EQ(team.dumps[3]["popup"]["title"], "SUCCESS") << team.dumps[3]["popup"];
  EXPECT_EQ(team.dumps[3]["popup"]["button"], "MY GAMES")
      << "the team event's game waits in my games";

  headless::GameRun later = play(player, uri, kEventsSalt,
                                 "wait 3.2\nclick BtnEventGame\nwait 0.5\nclick BtnNext\ndump\n");
  ASSERT_EQ(later.status, 0) << later.errors;
  EXPECT_EQ(spriteOf(later.dumps.at(0), "Background"), "event/background-1")
      << "the server keeps the team";
  EXPECT_TRUE(shown(later.dumps.at(0), "BtnLeaderboard"));
  EXPECT_EQ(server.stop(), 0);
}

}  // namespace
}  // namespace varnok
