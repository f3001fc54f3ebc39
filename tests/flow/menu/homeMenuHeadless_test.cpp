// The home menu through the real executable and scene files: the rating prompt over several
// starts of the app, the sound switch remembered between starts, and the once-per-run intro.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/menu/HeadlessGame.hpp"

namespace varnok::menutest {
namespace {

using platformtest::TempDir;

// One start of the app that only looks at the home menu once the intro has gone.
json homeAfterIntro(const TempDir& data, const std::string& then = "") {
  // The script's first output line is the dump of the menu. Commands passed in then run after it,
  // and their output is not returned.
  GameRun run = runGame(data, std::string(kUntilIntroGone) + "dump\n" + then);
  EXPECT_EQ(run.status, 0) << run.errors;
  // EXPECT is used because the ASSERT macros need a function returning void. The empty json
  // returned below keeps a failed start from indexing an empty list.
  EXPECT_FALSE(run.lines.empty()) << run.errors;
  return run.lines.empty() ? json() : run.lines[0];
}

// All starts share one data folder, and each start raises GAMEOPENCOUNT by one. The third start
// reaches 3, a multiple of three, which brings up the prompt.
TEST(HomeMenuHeadless, TheThirdStartAsksForARatingAndAYesEndsItForGood) {
  TempDir data;
  for (int start = 1; start <= 2; ++start) {
    json home = homeAfterIntro(data);
    EXPECT_EQ(home["scene"], 1);
    EXPECT_FALSE(shown(home, "PanelRate")) << "start " << start;
  }
  GameRun third =
      runGame(data, std::string(kUntilIntroGone) + "dump\nclick BtnRateYes\ndump\nprefs\n");
  ASSERT_EQ(third.status, 0) << third.errors;
  // Two dumps and one prefs give three lines; a click prints none.
  ASSERT_EQ(third.lines.size(), 3u);
  EXPECT_TRUE(shown(third.lines[0], "PanelRate"));
  EXPECT_EQ(textOf(third.lines[0], "TextRateTitle"), "RATE US");
  EXPECT_EQ(textOf(third.lines[0], "TextRateYes"), "YES");
  EXPECT_FALSE(shown(third.lines[1], "PanelRate"));
  EXPECT_EQ(third.lines[1]["sounds"], json::array({"menu"}));
  EXPECT_EQ(third.lines[2]["RATEUS"], 1);
  // The start raised the count to 3, and showing the prompt raised it once more to 4.
  EXPECT_EQ(third.lines[2]["GAMEOPENCOUNT"], 4);

  std::vector<std::string> events = analyticsNames(data);
  // Guards the end() - 2 below, which needs at least two events.
  ASSERT_GE(events.size(), 2u);
  // Just the tail is compared, as the earlier starts may have logged events of their own. Both
  // events come from the yes press: showing the prompt alone reports nothing.
  EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
            (std::vector<std::string>{"eventRateShow", "eventRateYes"}));

  // Starts 4 to 6 raise the count to 7: past 6, where the prompt would have come back.
  for (int start = 4; start <= 6; ++start)
    EXPECT_FALSE(shown(homeAfterIntro(data), "PanelRate")) << start;
}

TEST(HomeMenuHeadless, ANoKeepsThePromptAwayForTheRestOfThatStart) {
  TempDir data;
  // A stored 2 saves two real starts: this start raises it to 3 and the prompt is due at once.
  platformtest::writeFile(data / "prefs.json", R"({"GAMEOPENCOUNT":2})");
  // The no press has to come before the start button, and the way back home builds a second menu
  // within the same process, which is the case under test.
  GameRun run = runGame(data, std::string(kUntilIntroGone) +
                                  "click BtnRateNo\nclick BtnStartGame\nwait 0.5\ndump\n"
                                  "call navigationEngine.actionGoHome\nwait 0.5\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 2u);
  EXPECT_EQ(run.lines[0]["scene"], 5) << "the first game of cup 1";
  EXPECT_EQ(run.lines[1]["scene"], 1);
  // The answer no is not stored. The prompt stays away because showing it moved the count from 3
  // to 4, which is no multiple of three.
  EXPECT_FALSE(shown(run.lines[1], "PanelRate"));
  std::vector<std::string> events = analyticsNames(data);
  EXPECT_EQ(events.back(), "eventRateNo");
  // eventRateShow is sent together with a yes, so a prompt answered with no leaves no trace of
  // having been shown.
  EXPECT_EQ(std::count(events.begin(), events.end(), "eventRateShow"), 0);
}

TEST(HomeMenuHeadless, SoundOffIsRememberedAndTheNextStartOpensSilent) {
  TempDir data;
  GameRun first =
      runGame(data, std::string(kUntilIntroGone) + "dump\nclick BtnSoundOn\ndump\nprefs\n");
  ASSERT_EQ(first.status, 0) << first.errors;
  ASSERT_EQ(first.lines.size(), 3u);
  // BtnSoundOn stands for the present state: it is visible while sound is on, and pressing it
  // turns the sound off.
  EXPECT_TRUE(shown(first.lines[0], "BtnSoundOn"));
  EXPECT_FALSE(shown(first.lines[0], "BtnSoundOff"));
  EXPECT_FALSE(shown(first.lines[1], "BtnSoundOn"));
  EXPECT_TRUE(shown(first.lines[1], "BtnSoundOff"));
  EXPECT_EQ(first.lines[2]["Sound"], 0);

  // The second process gets the same folder, so the stored 0 is its one link to the first. Its
  // press on BtnSoundOff turns the sound on again.
  GameRun second =
      runGame(data, std::string(kUntilIntroGone) + "dump\nclick BtnSoundOff\ndump\nprefs\n");
  ASSERT_EQ(second.status, 0) << second.errors;
  ASSERT_EQ(second.lines.size(), 3u);
  EXPECT_FALSE(shown(second.lines[0], "BtnSoundOn"));
  EXPECT_TRUE(shown(second.lines[0], "BtnSoundOff"));
  EXPECT_TRUE(shown(second.lines[1], "BtnSoundOn"));
  EXPECT_EQ(second.lines[2]["Sound"], 1);
}

TEST(HomeMenuHeadless, TheIntroCoversTheFirstHomeMenuOfARunOnly) {
  TempDir data;
  // The first press falls while the intro still covers the menu. Waiting 2.1 s then passes the
  // intro's two seconds, so the second dump shows both that the press was lost and that the
  // overlay has gone.
  GameRun run =
      runGame(data, std::string(kUntilHome) + "dump\nclick BtnTrophies\n" + "wait 2.1\ndump\n" +
                        "call navigationEngine.actionGoHome\nwait 0.2\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 3u);
  EXPECT_TRUE(shown(run.lines[0], "IntroLeft"));
  EXPECT_FALSE(shown(run.lines[1], "PanelTrophy")) << "the intro took the press";
  EXPECT_TRUE(objectNamed(run.lines[1], "IntroCanvas").is_null());
  // The list may hold other sounds as well, so its text is searched for the name instead of being
  // compared whole.
  EXPECT_NE(std::string(run.lines[1]["sounds"].dump()).find("introWings"), std::string::npos);
  // Taken 0.2 s after the return, when a second intro would still be running, so a missing canvas
  // means that none was started.
  EXPECT_TRUE(objectNamed(run.lines[2], "IntroCanvas").is_null());
}

TEST(HomeMenuHeadless, ATapReachesTheMenuAsSoonAsTheIntroHalvesHaveLeftTheScreen) {
  TempDir data;
  // The halves are off the screen about a second after the menu opens; the overlay itself goes
  // only at the intro's end, two seconds after.
  GameRun run = runGame(
      data, std::string(kUntilHome) + "wait 1.2\ndump\nclick BtnTrophies\nwait 0.1\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 2u);
  // The overlay must still exist at this point. Otherwise the press below would succeed simply
  // because the intro had ended, and would prove nothing about taps passing through it.
  EXPECT_FALSE(objectNamed(run.lines[0], "IntroCanvas").is_null())
      << "still in the middle of the intro";
  EXPECT_TRUE(shown(run.lines[1], "PanelTrophy")) << "the invisible overlay took the press";
}

TEST(HomeMenuHeadless, EveryFixedLabelOfTheMenuAndTheWinnerScreenIsBound) {
  TempDir data;
  // Scene 2 is the winner screen; loading it in the same run lets one log cover the labels of both
  // screens.
  GameRun run = runGame(data, std::string(kUntilIntroGone) + "load 2\nwait 0.2\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  // Labels are judged by the log and not by a dump: the words "text binding" must not appear in
  // it, and the whole log is printed if they do.
  std::string log = platformtest::readFile(data / "debug.log");
  EXPECT_EQ(log.find("text binding"), std::string::npos) << log;
}

TEST(HomeMenuHeadless, ChoosingALanguageReloadsTheMenuInItWithItsButtonMarked) {
  TempDir data;
  // The first dump is taken with the language panel open and English marked. Choosing Spanish
  // reloads the scene, so 0.2 s pass before the second dump reads the new menu.
  GameRun run =
      runGame(data, std::string(kUntilIntroGone) +
                        "click BtnLanguage\ndump\nclick BtnSpanish\nwait 0.2\ndump\nprefs\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 3u);
  EXPECT_TRUE(shown(run.lines[0], "PanelLanguage"));
  EXPECT_EQ(spriteOf(run.lines[0], "BtnEnglish"), "ui/button-language-selected");
  const json& spanish = run.lines[1];
  // The test never closes the panel itself; it is shut because the menu was loaded anew.
  EXPECT_FALSE(shown(spanish, "PanelLanguage"));
  EXPECT_EQ(textOf(spanish, "TextCup"), "COMPETICIÓN");
  EXPECT_EQ(textOf(spanish, "TextTrophies"), "TROFEOS");
  EXPECT_EQ(spriteOf(spanish, "BtnSpanish"), "ui/button-language-selected");
  EXPECT_EQ(spriteOf(spanish, "BtnEnglish"), "ui/button-language");
  // Spanish is stored as the number 2.
  EXPECT_EQ(run.lines[2]["GAMELANGUAGE"], 2);
}

}  // namespace
}  // namespace varnok::menutest
