// The game scenes played through the headless runner as a player would: a cup won on the stored
// lines, the win panel, a game played again, practice stars, early presses, a duel on the clock.
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/menu/HeadlessGame.hpp"

namespace varnok::menutest {
namespace {

// The first cup's games in play order, by scene.
constexpr int kCupOneScenes[] = {5, 8, 7, 10, 11, 12, 4, 6, 3, 9};

// The drag and wait lines of a stored winning line, without its opening and its closing; with
// `throws`, only that many of its drags (a stored line goes on with spare drags to the throw
// limit).
std::string throwLinesOf(int scene, size_t throws = 1000) {
  std::ostringstream name;
  name << "tools/solve/lines/scene-" << (scene < 10 ? "0" : "") << scene << ".script";
  std::istringstream in(
      platformtest::readFile(std::filesystem::path(VARNOK_SOURCE_DIR) / name.str()));
  std::vector<std::string> lines;
  bool started = false;
  for (std::string line; std::getline(in, line);) {
    started = started || line.rfind("drag ", 0) == 0;
    if (started) lines.push_back(line);
  }
  lines.resize(lines.size() >= 2 ? lines.size() - 2 : 0);  // the closing wait and dump
  lines.resize(std::min(lines.size(), 2 * throws));
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

std::string repeated(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line;
  return out;
}

// From the start-up scene to the first game of the first cup, its first ball hanging ready.
const char* kOpenCupOne = "wait 1.2\n"
                          "call navigationEngine.actionStartNewGame\n"
                          "wait 3.2\n";
// Real seconds from the last throw to the end panel: 8 s of game time after a last throw.
const char* kUntilEndPanel = "wait 4.5\n";

TEST(GameScenesHeadless, TheFirstCupPlayedThroughEndsOnTheWinnerScreen) {
  std::string script = kOpenCupOne;
  for (int scene : kCupOneScenes) {
    script += throwLinesOf(scene) + kUntilEndPanel + "dump\nclick BtnNextGame\nwait 3.2\n";
  }
  script += "dump\n";
  platformtest::TempDir data;
  GameRun run = runGame(data, script);
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 11u);
  for (size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE("game " + std::to_string(i + 1));
    EXPECT_EQ(run.lines[i]["scene"], kCupOneScenes[i]);
    EXPECT_TRUE(shown(run.lines[i], "PanelEndWin"));
    EXPECT_EQ(run.lines[i]["run"]["currentGame"], static_cast<int>(i));
  }
  EXPECT_EQ(run.lines.back()["scene"], 2)
      << "the tenth game's next-game button opens the winner screen";
}

TEST(GameScenesHeadless, TheWinPanelShowsFourSecondsOfGameTimeAfterTheHitThatReachesTheTarget) {
  // The stored line of the first game scores with each of its three throws; a dump every
  // tenth of a real second after the last one shows when the hit came and when the panel did.
  std::string throws = throwLinesOf(5, 3);  // the hoop's three hits
  std::string lastDrag = throws.substr(throws.rfind("drag "));
  lastDrag = lastDrag.substr(0, lastDrag.find('\n') + 1);
  std::string beforeLast = throws.substr(0, throws.rfind("drag "));
  std::string script =
      std::string(kOpenCupOne) + beforeLast + lastDrag + repeated("wait 0.1\ndump\n", 40);
  platformtest::TempDir data;
  GameRun run = runGame(data, script);
  ASSERT_EQ(run.status, 0) << run.errors;
  double hitAt = -1, panelAt = -1;
  for (const json& dump : run.lines) {
    if (hitAt < 0 && dump["board"]["score"] == dump["board"]["target"])
      hitAt = dump["time"].get<double>();
    if (panelAt < 0 && shown(dump, "PanelEndWin")) panelAt = dump["time"].get<double>();
  }
  ASSERT_GE(hitAt, 0) << "the last throw reaches the target";
  ASSERT_GE(panelAt, 0) << "the win panel shows";
  // Dumps are 0.2 s of game time apart, so each moment is known to within one step.
  EXPECT_NEAR(panelAt - hitAt, 4.0, 0.25);
}

TEST(GameScenesHeadless, ALostGameShowsTheLosePanelAndPlayAgainStartsItOver) {
  // Five short drags roll off the front of the hoop's floor: no hit.
  std::string script = std::string(kOpenCupOne) +
                       repeated("drag 540 360 540 470 0.1\nwait 2.5\n", 5) + kUntilEndPanel +
                       "dump\nclick BtnPlayAgain\nwait 1\ndump\n";
  platformtest::TempDir data;
  GameRun run = runGame(data, script);
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 2u);
  const json& lost = run.lines[0];
  EXPECT_EQ(lost["board"]["score"], 0);
  EXPECT_EQ(lost["board"]["shootedCount"], 5);
  EXPECT_TRUE(shown(lost, "PanelEndLose"));
  EXPECT_FALSE(shown(lost, "PanelEndWin"));
  const json& again = run.lines[1];
  EXPECT_EQ(again["scene"], 5);
  EXPECT_EQ(again["run"]["currentGame"], 0);
  EXPECT_EQ(again["board"]["shootedCount"], 0);
  EXPECT_FALSE(shown(again, "PanelEndLose"));
}

TEST(GameScenesHeadless, APracticeGameEndsWithItsStarsStoresTheScoreAndReportsTheRecord) {
  // The hoop's winning drag, twenty times: every throw of the practice game scores.
  std::string drag = throwLinesOf(5).substr(0, throwLinesOf(5).find('\n') + 1);
  std::string script = "wait 1.2\ncall navigationEngine.actionStartPracticeGame 0\nwait 1.2\n" +
                       repeated(drag + "wait 0.6\n", 20) + kUntilEndPanel + "dump\nprefs\n";
  platformtest::TempDir data;
  GameRun run = runGame(data, script);
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 2u);
  const json& end = run.lines[0];
  EXPECT_EQ(end["scene"], 5);
  EXPECT_TRUE(end["run"]["enjoyMode"].get<bool>());
  EXPECT_EQ(end["board"]["shootedCount"], 20);
  int score = end["board"]["score"].get<int>();
  EXPECT_GE(score, 17) << "the practice target of the first game, three stars";
  EXPECT_TRUE(shown(end, "PanelEndPractice"));
  EXPECT_EQ(textOf(end, "TextPracticeScore"), std::to_string(score));
  const json& prefs = run.lines[1];
  ASSERT_TRUE(prefs.contains("GAMESCORES"));
  std::string scores = prefs["GAMESCORES"].get<std::string>();
  EXPECT_EQ(scores.substr(0, scores.find('-')), std::to_string(score));
  json services = json::parse(platformtest::readFile(data / "gameservices.json"));
  EXPECT_TRUE(services.dump().find(std::to_string(score)) != std::string::npos) << services.dump();
}

// Drags whose press the thrower did not see (the ball was not ready, or play was paused) still
// throw on their release, measured from the last press it did see; the throw counts after each.
TEST(GameScenesHeadless, AReleaseThrowsFromTheLastRecordedPressWhenItsOwnWasNotSeen) {
  std::string script =
      "wait 1.2\ncall navigationEngine.actionStartPracticeGame 0\nwait 0.3\n"
      // Pressed during the start delay: 60 px short of a throw from there, a throw from the origin.
      "down 540 700\nwait 1.2\nup 540 760\nwait 0.1\ndump\n"
      // A recorded press at y 300, then a press in the gap before the next ball, lifted 450 px
      // above the recorded one once the ball hangs.
      "wait 0.6\ndrag 540 300 540 700\ndown 540 320\nwait 0.8\nup 540 750\nwait 0.1\ndump\n"
      // The same, lifted only 50 px above it: no throw.
      "down 540 320\nwait 0.8\nup 540 350\nwait 0.1\ndump\n"
      // A recorded press at y 300 released while paused; after the pause a press at y 1500 lifted
      // at y 1560 is measured from y 300.
      "down 540 300\nwait 0.1\ncall gameEndEngine.actionPause\nup 540 320\nwait 0.1\n"
      "call gameEndEngine.actionContinue\nwait 0.1\ndown 540 1500\nwait 0.1\nup 540 1560\nwait "
      "0.1\ndump\n";
  platformtest::TempDir data;
  GameRun run = runGame(data, script);
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 4u);
  const int throwsAfter[] = {1, 3, 3, 4};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("dump " + std::to_string(i + 1));
    EXPECT_EQ(run.lines[i]["scene"], 5);
    EXPECT_EQ(run.lines[i]["board"]["shootedCount"], throwsAfter[i]);
    EXPECT_FALSE(run.lines[i]["flags"]["paused"].get<bool>());
  }
}

TEST(GameScenesHeadless, ADuelRunPlaysItsGamesOnTheClockAndEndsOnTheDuelResult) {
  // Games 1, 2 and 3 of the catalogue: scenes 5, 8 and 7, twenty throws each. A dump when the
  // first ball hangs ready and one 2 s after the last throw; the next game opens 4 s after it.
  std::string game = "wait 3.2\ndump\n" + repeated("drag 540 360 540 665 0.1\nwait 0.6\n", 20) +
                     "wait 2\ndump\nwait 2.5\n";
  std::string script = "wait 1.2\ncall navigationEngine.actionStartMultiGame 57 Bob 3 0 0-1-2\n" +
                       game + game + game + "wait 2\ndump\n";
  platformtest::TempDir data;
  GameRun run = runGame(data, script);
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 7u);
  const int scenes[] = {5, 8, 7};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("game " + std::to_string(i + 1));
    const json& ready = run.lines[2 * i];
    const json& done = run.lines[2 * i + 1];
    EXPECT_EQ(ready["scene"], scenes[i]);
    EXPECT_TRUE(shown(ready, "PanelTimer"));
    EXPECT_FALSE(shown(ready, "PanelCountdown"))
        << "the countdown is over when the first ball hangs";
    EXPECT_FALSE(shown(ready, "BtnPause")) << "a duel game cannot be paused";
    EXPECT_EQ(done["scene"], scenes[i]);
    EXPECT_EQ(done["board"]["shootedCount"], 20);
    EXPECT_FALSE(shown(done, "PanelEndWin"));
    EXPECT_FALSE(shown(done, "PanelEndLose"));
  }
  const json& result = run.lines.back();
  EXPECT_EQ(result["scene"], 34);
  EXPECT_EQ(result["duel"]["shootedCount"], 60);
  int hits = 0;
  for (size_t i = 0; i < 3; ++i) hits += run.lines[2 * i + 1]["board"]["score"].get<int>();
  EXPECT_EQ(result["duel"]["score"], hits);
  EXPECT_GE(hits, 20) << "every throw at the hoop scores";
  // One tick per clock value shown while each game ran: far fewer than three whole clocks.
  int ticks = result["duel"]["multiTime"].get<int>();
  EXPECT_GT(ticks, 3);
  EXPECT_LT(ticks, 3 * 90);
}

}  // namespace
}  // namespace varnok::menutest
