// The game flow end to end through the real executable and its headless runner: first start,
// the online section remembered, the opening count, and a duel started as the runner calls it.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/TestSupport.hpp"

namespace varnok::flowtest {
namespace {

using nlohmann::json;
using platformtest::TempDir;

// What one run of the game left behind. The status stays -1 when the process could not be started
// or did not exit normally, so it cannot be taken for a real exit code.
struct GameRun {
  int status = -1;
  std::vector<json> lines;
  std::string errors;
};

// One start of the game with its own data directory; stdout holds only JSON lines.
GameRun runGame(const TempDir& data, const std::string& script) {
  // Kept apart from the data directory, so that runs sharing the same data share only what the
  // game itself wrote.
  TempDir scratch;
  platformtest::writeFile(scratch / "script.txt", script);
  // The single quotes keep a path with spaces in one word. Sending stderr to a file leaves only
  // stdout in the pipe, which is parsed as JSON below.
  std::string command = std::string("'") + VARNOK_EXECUTABLE + "' --headless --script '" +
                        (scratch / "script.txt").string() + "' --data-dir '" +
                        data.path().string() + "' 2>'" + (scratch / "stderr.txt").string() + "'";
  GameRun run;
  FILE* out = ::popen(command.c_str(), "r");
  if (!out) return run;
  std::string text;
  char buffer[4096];
  // Read to the end of the output before pclose, which closes the pipe; a game still writing would
  // otherwise lose its lines.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
  int raw = ::pclose(out);
  // A run ended by a signal has no exit code and is reported as -1.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  // A line that is not JSON makes parse throw, which fails the test.
  for (const std::string& line : platformtest::splitLines(text))
    run.lines.push_back(json::parse(line));
  run.errors = platformtest::readFile(scratch / "stderr.txt");
  return run;
}

TEST(HeadlessStartup, FirstStartOpensTheHomeMenuAfterTwoSecondsOfGameTime) {
  TempDir data;
  // The waits are in real seconds at time scale 2: 0.9 s is 1.8 s of game time, just short of the
  // splash's two seconds, and 0.2 s more makes 2.2 s, just past them. Three dumps and one prefs
  // give the four lines.
  GameRun run = runGame(data, "dump\nwait 0.9\ndump\nwait 0.2\ndump\nprefs\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 4u);
  EXPECT_EQ(run.lines[0]["timeScale"], 2.0);
  EXPECT_EQ(run.lines[1]["scene"], 0);
  EXPECT_EQ(run.lines[2]["scene"], 1);
  EXPECT_EQ(run.lines[2]["run"], json::parse(R"({"cup":1,"currentGame":0,"enjoyMode":false,
                                                 "isMultiplayerMode":false,"gameList":[]})"));
  EXPECT_EQ(run.lines[3]["GAMEOPENCOUNT"], 1);
  std::string events = platformtest::readFile(data / "analytics.jsonl");
  EXPECT_NE(events.find("\"eventOpenGame\""), std::string::npos) << events;
  // The version is joined to the text at compile time, so the check follows the version the tests
  // are built with.
  EXPECT_NE(events.find("version: " VARNOK_VERSION), std::string::npos) << events;
}

TEST(HeadlessStartup, LastInTheOnlineSectionOpensTheOnlineHome) {
  TempDir data;
  // Written before the start, as if an earlier run had ended in the online section.
  platformtest::writeFile(data / "prefs.json", R"({"GAMEMULTIPLAYER":1})");
  GameRun run = runGame(data, "wait 0.9\ndump\nwait 0.2\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(run.lines[0]["scene"], 0);
  EXPECT_EQ(run.lines[1]["scene"], 33);
  EXPECT_EQ(run.lines[1]["run"]["isMultiplayerMode"], true);
}

TEST(HeadlessStartup, EveryStartRaisesTheOpeningCount) {
  // One directory for all three starts: the count has to come back from the file, since each start
  // is a new process.
  TempDir data;
  for (int start = 1; start <= 3; ++start) {
    // A tenth of a second is enough for the count to be stored, well before the splash leaves.
    GameRun run = runGame(data, "wait 0.1\nprefs\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0]["GAMEOPENCOUNT"], start);
  }
}

TEST(HeadlessStartup, ADuelStartedFromTheRunnerFillsTheDuelStateAndLoadsItsFirstGame) {
  TempDir data;
  // The wait lets the home menu open first. The arguments then land in the duel state as id 57,
  // name Bob and character 3, with 0 for multiCup, and the last one lists the games to play.
  GameRun run = runGame(data, "wait 1.1\n"
                              "call navigationEngine.actionStartMultiGame 57 Bob 3 0 4-17-33\n"
                              "wait 0.1\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 1u);
  const json& d = run.lines[0];
  // Catalogue games 4, 17 and 33 are played by scenes 11, 17 and 49.
  EXPECT_EQ(d["scene"], 11);
  EXPECT_EQ(d["duel"],
            json::parse(R"({"id":57,"multiCup":0,"score":0,"shootedCount":0,"multiTime":0,
                                       "username":"Bob","userChar":3})"));
  // Ranks count from 0 in the order of the list, and each game starts with 20 shots and a target
  // of 999.
  EXPECT_EQ(d["run"],
            json::parse(R"({"cup":1,"currentGame":0,"enjoyMode":true,"isMultiplayerMode":true,
      "gameList":[{"rank":0,"gameSceneNumber":11,"shootCount":20,"target":999},
                  {"rank":1,"gameSceneNumber":17,"shootCount":20,"target":999},
                  {"rank":2,"gameSceneNumber":49,"shootCount":20,"target":999}]})"));
}

// A scene list the game cannot play is not a bad script line: the runner goes on, the player
// stays on the screen, and the debug log says why.
TEST(HeadlessStartup, AnUnplayableDuelListLeavesThePlayerWhereTheyWere) {
  TempDir data;
  // One bad entry rejects the whole list, though 4 and 33 could be played alone. The second call
  // tries an empty list.
  GameRun run = runGame(data, "wait 1.1\n"
                              "call navigationEngine.actionStartMultiGame 57 Bob 3 0 4-x-33\n"
                              "call navigationEngine.actionStartMultiGame 57 Bob 3 0 \"\"\n"
                              "wait 0.1\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 1u);
  EXPECT_EQ(run.lines[0]["scene"], 1);
  // The id is still 0 and not 57, so a rejected list leaves the duel state untouched as well.
  EXPECT_EQ(run.lines[0]["duel"]["id"], 0);
  EXPECT_EQ(run.lines[0]["run"]["gameList"], json::array());
  std::string log = platformtest::readFile(data / "debug.log");
  EXPECT_NE(log.find("\"4-x-33\" cannot be played"), std::string::npos) << log;
  EXPECT_NE(log.find("\"\" cannot be played"), std::string::npos) << log;
}

TEST(HeadlessStartup, ANavigationCallWithAWrongArgumentIsABadLine) {
  TempDir data;
  // Here the id itself is not a number. Unlike an unplayable list, which still ends with status 0,
  // this is an error in the script, so the run ends with status 2 and a message on stderr.
  GameRun run = runGame(data, "call navigationEngine.actionStartMultiGame x Bob 3 0 4-17-33\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find("error:"), std::string::npos);
}

}  // namespace
}  // namespace varnok::flowtest
