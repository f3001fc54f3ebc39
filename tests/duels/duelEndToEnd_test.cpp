// A whole duel between two players on two data directories, through the real headless game and
// a real varnok-server: both open a bronze duel (the second joins the first), both play its games
// by script, and each duel result shows the server's verdict.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/TestSupport.hpp"
#include "server/ChildServer.hpp"
#include "social/HeadlessGame.hpp"

namespace varnok {
namespace {

using nlohmann::json;
using platformtest::TempDir;

constexpr const char* kSalt = "end-to-end-salt";

using headless::GameRun;
using headless::shown;
using headless::textOf;

// One start of the game on `data`, signed with the test's salt, against the server at `uri`.
GameRun play(const TempDir& data, const std::string& uri, const std::string& script) {
  return headless::play(data, uri, kSalt, script);
}

// Whether the scene of that build index is a playable game yet: it carries the game overlay.
bool playable(int scene) {
  char prefix[8];
  std::snprintf(prefix, sizeof prefix, "%02d-", scene);
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(VARNOK_SOURCE_DIR) / "assets/scenes"))
    if (entry.path().filename().string().rfind(prefix, 0) == 0)
      return platformtest::readFile(entry.path()).find("prefabs/game-overlay.json") !=
             std::string::npos;
  return false;
}

// The first start opens the main menu, whose intro takes 3 s; later starts open the online home.
constexpr const char* kOpenDuel = "wait 3.2\nclick BtnMultiplayer\nwait 0.5\nclick "
                                  "BtnNewGame\nclick BtnNewGameStart\nwait 0.2\ndump\n";
constexpr const char* kStartDuel =
    "wait 3.2\nclick BtnMyGames\nwait 0.5\nclick RowPlay\nwait 0.5\ndump\n";

// Starts the duel from my games and plays each of its games: twenty throws in a game scene (it
// then moves on by itself); a scene that is still a stand-in is passed by navigation.
std::string playDuel(const json& gameList, int liftY) {
  std::string script = "wait 3.2\nclick BtnMyGames\nwait 0.5\nclick RowPlay\nwait 0.5\n";
  for (const json& game : gameList) {
    if (!playable(game["gameSceneNumber"].get<int>())) {
      script += "call navigationEngine.actionNextGame\nwait 0.2\n";
      continue;
    }
    script += "wait 3.2\n";  // the countdown, then the first ball
    for (int t = 0; t < 20; ++t)
      script += "drag 540 360 540 " + std::to_string(liftY) + " 0.1\nwait 2.5\n";
    script += "wait 5\n";  // the last balls land, the whistle, the next scene
  }
  return script + "wait 0.5\ndump\n";
}

class DuelEndToEnd : public ::testing::Test {
 protected:
  DuelEndToEnd() {
    std::ofstream(config) << "request_salt = " << kSalt
                          << "\nserver_port = 0\nmin_version = 0.1.0\n";
    for (const TempDir* d : {&a, &b}) platformtest::writeFile(*d / "prefs.json", R"({"RATEUS":1})");
  }

  std::vector<std::string> flags() {
    return {"--config", config.string(), "--db", (serverDir / "server.db").string()};
  }

  TempDir serverDir;
  std::filesystem::path config = serverDir / "server.conf";
  TempDir a, b;
};

TEST_F(DuelEndToEnd, TwoPlayersPlayABronzeDuelAndBothSeeTheServersVerdict) {
  servertest::ChildServer server(flags());
  std::string uri = "http://127.0.0.1:" + std::to_string(server.port()) + "/webservice52.asmx/";

  for (const TempDir* player : {&a, &b}) {
    GameRun opened = play(*player, uri, kOpenDuel);
    ASSERT_EQ(opened.status, 0) << opened.errors;
    ASSERT_EQ(opened.dumps.size(), 1u);
    EXPECT_EQ(opened.dumps[0]["popup"]["title"], "SUCCESS");
    EXPECT_EQ(opened.dumps[0]["popup"]["button"], "MY GAMES") << "a duel was opened or joined";
  }

  GameRun started = play(a, uri, kStartDuel);
  ASSERT_EQ(started.status, 0) << started.errors;
  const json& run = started.dumps.at(0)["run"];
  ASSERT_EQ(run["gameList"].size(), 5u);
  EXPECT_TRUE(run["isMultiplayerMode"]);
  json gameList = run["gameList"];
  std::string opponentOfA = started.dumps[0]["duel"]["username"];

  GameRun first = play(a, uri, playDuel(gameList, 620));
  ASSERT_EQ(first.status, 0) << first.errors;
  const json& resultA = first.dumps.at(0);
  ASSERT_EQ(resultA["scene"], 34);
  EXPECT_FALSE(resultA["popup"]["open"]) << resultA["popup"];
  std::string scoreA = textOf(resultA, "TextScore1");
  std::string throwsA = textOf(resultA, "TextShootCount1");
  EXPECT_EQ(scoreA, std::to_string(resultA["duel"]["score"].get<int>()));
  EXPECT_EQ(throwsA, std::to_string(resultA["duel"]["shootedCount"].get<int>()));
  EXPECT_EQ(textOf(resultA, "TextEndScoreTitle2"), opponentOfA);
  EXPECT_TRUE(shown(resultA, "WaitingImage1")) << "the opponent has not played yet";
  EXPECT_EQ(textOf(resultA, "TextScore2"), "");
  EXPECT_NE(shown(resultA, "BgWin"), shown(resultA, "BgLose"));

  GameRun startedB = play(b, uri, kStartDuel);
  ASSERT_EQ(startedB.status, 0) << startedB.errors;
  EXPECT_EQ(startedB.dumps.at(0)["run"]["gameList"], gameList) << "both play the same games";

  GameRun second = play(b, uri, playDuel(gameList, 600));
  ASSERT_EQ(second.status, 0) << second.errors;
  const json& resultB = second.dumps.at(0);
  ASSERT_EQ(resultB["scene"], 34);
  int scoreB = resultB["duel"]["score"];
  EXPECT_EQ(textOf(resultB, "TextScore1"), std::to_string(scoreB));
  EXPECT_EQ(textOf(resultB, "TextScore2"), scoreA) << "B sees A's figures once both have played";
  EXPECT_EQ(textOf(resultB, "TextShootCount2"), throwsA);
  EXPECT_FALSE(shown(resultB, "WaitingImage1"));
  EXPECT_NE(shown(resultB, "BgWin"), shown(resultB, "BgLose"));
  if (scoreB != std::stoi(scoreA)) {
    EXPECT_EQ(shown(resultB, "BgWin"), scoreB > std::stoi(scoreA)) << "more hits win";
  }

  GameRun listed = play(a, uri, "wait 3.2\nclick BtnMyGames\nwait 0.5\nclick BtnMenu1\ndump\n");
  ASSERT_EQ(listed.status, 0) << listed.errors;
  EXPECT_EQ(textOf(listed.dumps.at(0), "RowTitle"), opponentOfA)
      << "the duel is among A's finished ones";
  EXPECT_EQ(server.stop(), 0);
}

}  // namespace
}  // namespace varnok
