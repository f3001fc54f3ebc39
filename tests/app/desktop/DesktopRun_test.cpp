// The windowed game without a script, as a player starts it: it keeps to real time and ends
// after its screenshot; and on a machine without a display it says how to run headless.
#include <string>

#include <gtest/gtest.h>

#include "app/desktop/WindowRun.hpp"

namespace varnok::windowtest {
namespace {

using platformtest::TempDir;

TEST(DesktopRun, WithoutAScriptTheGameRunsInRealTimeAndEndsAfterItsScreenshot) {
  TempDir dir;
  std::filesystem::path png = dir / "menu.png";
  // The start-up scene holds for a real second (2 s of game time); the menu follows. The shot
  // waits well past that, since a busy machine loads the menu late.
  WindowRun run = runWindowed(dir, "--screenshot " + quoted(png.string()) + " --after 5");
  ASSERT_EQ(run.status, 0) << run.errors;
  Screenshot shot(png);
  ASSERT_TRUE(shot.loaded()) << run.errors;
  Rgb start = shot.mean({460, 1340}, {600, 120});
  EXPECT_TRUE(start.g > start.r + 0.1f && start.g > start.b + 0.1f)
      << "the menu's green start button";
}

TEST(DesktopRun, ThePracticeScreenShowsTheRenderedPictureOfItsGame) {
  // The practice pictures are PNGs rendered from the game scenes, not SVGs.
  TempDir dir;
  WindowRun run =
      playInWindow(dir, "practice-picture",
                   "wait 1.2\ncall mainEngine.actionPracticeMode true\nwait 0.5\n", 1.6);
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors.find("picture \"games/game-01\""), std::string::npos) << run.errors;
}

TEST(DesktopRun, FullScreenLetterboxesTheCanvasBetweenBlackBars) {
  TempDir dir;
  std::filesystem::path png = dir / "full.png";
  WindowRun run =
      runWindowed(dir, "--fullscreen --screenshot " + quoted(png.string()) + " --after 5");
  ASSERT_EQ(run.status, 0) << run.errors;
  Screenshot shot(png);
  ASSERT_TRUE(shot.loaded()) << run.errors;
  // The virtual screen is wider than the portrait canvas: bars left and right.
  ASSERT_GT(shot.width() * 1920, shot.height() * 1080 + 1920 * 20);
  float canvasWidth = static_cast<float>(shot.height()) * 1080 / 1920;
  int bar = static_cast<int>((static_cast<float>(shot.width()) - canvasWidth) / 2);
  for (int y : {10, shot.height() / 2, shot.height() - 10}) {
    EXPECT_LT(shot.pixel(bar / 2, y).luminance(), 0.02f) << "left bar at " << y;
    EXPECT_LT(shot.pixel(shot.width() - bar / 2, y).luminance(), 0.02f) << "right bar at " << y;
  }
  // The menu's green start button, at its canvas place inside the letterbox, below its caption.
  Rgb start = shot.pixel(bar + static_cast<int>(canvasWidth * 460 / 1080),
                         shot.height() * (1920 - 1290) / 1920);
  EXPECT_TRUE(start.g > start.r + 0.1f && start.g > start.b + 0.1f)
      << start.r << " " << start.g << " " << start.b;
}

TEST(DesktopRun, WithoutADisplayTheGameSaysHowToRunHeadless) {
  // Also when SDL would fall back to its offscreen driver, and without the device probes' noise.
  for (Display display : {Display::none, Display::noneAndNothingChosen}) {
    TempDir dir;
    WindowRun run = runWindowed(dir, "", display);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("no display"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("varnok --headless --script FILE"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("ALSA lib"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("XDG_RUNTIME_DIR"), std::string::npos) << run.errors;
  }
}

TEST(DesktopRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
  TempDir dir;
  WindowRun run = runWindowed(
      dir, "--screenshot " + quoted((dir / "no-such-dir/menu.png").string()) + " --after 0");
  EXPECT_EQ(run.status, 1) << run.errors;
  EXPECT_NE(run.errors.find("could not be written"), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace varnok::windowtest
