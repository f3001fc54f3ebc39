// Every stored winning line replays to a win: the game starts fresh, the line's drags are played
// through the headless runner, and the last dump shows the win panel with the target reached.
// The stored practice lines replay the same way to the practice target within the 20 throws.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/menu/HeadlessGame.hpp"

namespace varnok::menutest {
namespace {

std::vector<std::filesystem::path> storedLines(const char* folder = "tools/solve/lines") {
  std::vector<std::filesystem::path> lines;
  std::filesystem::path dir = std::filesystem::path(VARNOK_SOURCE_DIR) / folder;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().extension() == ".script") lines.push_back(entry.path());
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Plays a stored script in a fresh data folder; a game of a later cup opens with the earlier cups
// won, as the script's "# prefs" line says.
GameRun replay(const std::filesystem::path& line, const platformtest::TempDir& data) {
  std::string script = platformtest::readFile(line);
  const std::string storePrefix = "# prefs ";
  if (size_t at = script.find(storePrefix); at != std::string::npos) {
    size_t start = at + storePrefix.size();
    platformtest::writeFile(data / "prefs.json",
                            script.substr(start, script.find('\n', start) - start));
  }
  return runGame(data, script);
}

std::string testName(const testing::TestParamInfo<std::filesystem::path>& info) {
  std::string name = info.param.stem().string();
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

class WinningLine : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(WinningLine, ReplaysToTheWinPanel) {
  platformtest::TempDir data;
  GameRun run = replay(GetParam(), data);
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_FALSE(run.lines.empty());
  const json& end = run.lines.back();
  EXPECT_TRUE(shown(end, "PanelEndWin"));
  EXPECT_FALSE(shown(end, "PanelEndLose"));
  EXPECT_TRUE(end["flags"]["isGameOver"].get<bool>());
  EXPECT_GE(end["board"]["score"].get<int>(), end["board"]["target"].get<int>());
  EXPECT_LE(end["board"]["shootedCount"].get<int>(), end["board"]["maxShootCount"].get<int>());
}

TEST(WinningLines, EveryGameOfTheFirstCupHasOne) {
  std::vector<std::string> names;
  for (const auto& path : storedLines()) names.push_back(path.filename().string());
  for (int scene = 3; scene <= 12; ++scene) {
    std::string name =
        std::string("scene-") + (scene < 10 ? "0" : "") + std::to_string(scene) + ".script";
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
}

TEST(WinningLines, EveryGameOfCupsTwoToFiveHasOne) {
  // The scenes of cups 2 to 5, cup by cup in the order the run plays them.
  const std::vector<int> scenes{29, 14, 18, 31, 27, 26, 23, 17, 16, 25, 13, 15, 20, 22,
                                19, 28, 24, 30, 21, 32, 37, 48, 61, 49, 52, 45, 44, 62,
                                60, 56, 64, 51, 43, 55, 41, 63, 42, 57, 39, 46};
  std::vector<std::string> names;
  for (const auto& path : storedLines()) names.push_back(path.filename().string());
  for (int scene : scenes) {
    std::string name = "scene-" + std::to_string(scene) + ".script";
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
}

TEST(WinningLines, EveryGameOfTheLastFourCupsHasOne) {
  // The scenes of cups 6 to 9, cup by cup in the order the run plays them.
  const std::vector<int> scenes{53, 47, 50, 38, 58, 40, 66, 65, 54, 59, 85, 75, 93, 77,
                                95, 72, 80, 91, 67, 81, 86, 78, 89, 79, 92, 70, 88, 83,
                                73, 69, 84, 76, 87, 94, 71, 74, 82, 90, 68, 96};
  std::vector<std::string> names;
  for (const auto& path : storedLines()) names.push_back(path.filename().string());
  for (int scene : scenes) {
    std::string name = "scene-" + std::to_string(scene) + ".script";
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
}

TEST(PracticeLines, EveryGameHasOne) {
  std::vector<std::string> names;
  for (const auto& path : storedLines("tools/solve/practice-lines"))
    names.push_back(path.filename().string());
  for (int scene = 3; scene <= 96; ++scene) {
    if (scene >= 33 && scene <= 36) continue;  // the online screens
    std::string name =
        std::string("scene-") + (scene < 10 ? "0" : "") + std::to_string(scene) + ".script";
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
}

class PracticeLine : public testing::TestWithParam<std::filesystem::path> {};

// A practice run has no win panel: its board holds the practice target and the hits reach it
// with throws to spare or none, and the practice panel is not up yet unless the throws are used.
TEST_P(PracticeLine, ReachesThePracticeTarget) {
  platformtest::TempDir data;
  GameRun run = replay(GetParam(), data);
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_FALSE(run.lines.empty());
  const json& end = run.lines.back();
  EXPECT_TRUE(end["run"]["enjoyMode"].get<bool>());
  EXPECT_FALSE(shown(end, "PanelEndLose"));
  EXPECT_GE(end["board"]["score"].get<int>(), end["board"]["target"].get<int>());
  // A person may miss 3 of the 20 throws and still get there, except in the games that score at
  // most one hit a throw against a practice target of 18 or more.
  const std::vector<std::string> oneHitAThrowAgainstAHighTarget = {"scene-48", "scene-55",
                                                                   "scene-58", "scene-85"};
  bool spareThrows =
      std::find(oneHitAThrowAgainstAHighTarget.begin(), oneHitAThrowAgainstAHighTarget.end(),
                GetParam().stem().string()) == oneHitAThrowAgainstAHighTarget.end();
  EXPECT_LE(end["board"]["shootedCount"].get<int>(), spareThrows ? 17 : 20);
}

INSTANTIATE_TEST_SUITE_P(StoredLines, WinningLine, testing::ValuesIn(storedLines()), testName);
INSTANTIATE_TEST_SUITE_P(StoredPracticeLines, PracticeLine,
                         testing::ValuesIn(storedLines("tools/solve/practice-lines")), testName);

}  // namespace
}  // namespace varnok::menutest
