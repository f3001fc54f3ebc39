// The game's command line: every flag in both spellings, and the refusals a mistyped
// command line gets instead of a guess.
#include "app/LaunchOptions.hpp"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace varnok {
namespace {

using Args = std::vector<std::string>;

// Both spellings are mixed in one list, so a flag that took its value from the wrong place would
// shift the ones after it.
TEST(LaunchFlags, ReadEveryFlagWithASeparateOrAnInlineValue) {
  // The value "-" begins with a dash like a flag, yet it must be taken as the value of --script.
  LaunchOptions o =
      parseLaunchOptions({"--headless", "--data-dir", "/tmp/d", "--service-uri=http://h:1/ws/",
                          "--script", "-", "--fps=30", "--assets", "/opt/a"});
  EXPECT_TRUE(o.headless);
  EXPECT_FALSE(o.help);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.serviceUri, "http://h:1/ws/");
  EXPECT_EQ(o.script, "-");
  EXPECT_EQ(o.assetsDir, "/opt/a");
  EXPECT_DOUBLE_EQ(o.fps, 30);

  // An empty command line is valid. The four optional values stay unset, so code that reads them
  // can tell "not given" from any text, while fps has a real default.
  LaunchOptions defaults = parseLaunchOptions({});
  EXPECT_FALSE(defaults.headless);
  EXPECT_FALSE(defaults.dataDir || defaults.serviceUri || defaults.script || defaults.assetsDir);
  EXPECT_DOUBLE_EQ(defaults.fps, 60);

  EXPECT_TRUE(parseLaunchOptions({"-h"}).help);
  EXPECT_TRUE(parseLaunchOptions({"--version"}).version);
  // Cutting at the last = instead would give the flag name "--script=a" and the value "b.txt".
  EXPECT_EQ(parseLaunchOptions({"--script=a=b.txt"}).script, "a=b.txt")
      << "only the first = splits";
  // The upper bound itself is accepted; the refusals below hold 1001, so the two tests together
  // pin the limit at exactly 1000.
  EXPECT_DOUBLE_EQ(parseLaunchOptions({"--fps", "1000"}).fps, 1000);

  LaunchOptions window =
      parseLaunchOptions({"--window", "--fullscreen", "--screenshot", "menu.png", "--after=2.5"});
  EXPECT_TRUE(window.window && window.fullscreen);
  EXPECT_EQ(window.screenshot, "menu.png");
  EXPECT_DOUBLE_EQ(window.screenshotAfter, 2.5);
  // The wait needs no flag of its own, but --after without --screenshot is refused below.
  EXPECT_DOUBLE_EQ(parseLaunchOptions({"--screenshot=a.png"}).screenshotAfter, 3)
      << "the default wait";
}

TEST(LaunchFlags, RefuseWhatTheyCannotRead) {
  // Each list must be refused as a whole, even where its first flag is good, as in "--headless
  // extra". Conflicting pairs are refused too, not settled by whichever comes last.
  for (const Args& args : {
           Args{"--fps", "0"},
           Args{"--fps", "-60"},
           Args{"--fps", "sixty"},
           Args{"--fps", "60fps"},
           Args{"--fps", "1001"},
           Args{"--fps", "inf"},
           Args{"--fps", "nan"},
           Args{"--fps", "0.5"},  // fewer than one frame a second
           Args{"--fps="},
           Args{"--fps"},
           Args{"--data-dir"},
           Args{"--headless", "--script"},
           Args{"--headless=no"},  // a switch takes no value
           Args{"--window=yes"},
           Args{"--windowed"},
           Args{"--headless", "--window"},
           Args{"--headless", "--screenshot", "a.png"},
           Args{"--after", "2"},  // no screenshot to take
           Args{"--screenshot", "a.png", "--after", "-1"},
           Args{"--screenshot", "a.png", "--after", "soon"},
           Args{"--screenshot", ""},
           Args{"headless"},
           Args{"--headless", "extra"},
           Args{"--service-uri", "notaurl"},
           Args{"--service-uri", "ftp://h/ws/"},
       }) {
    // The loop goes on after a failure, so the joined arguments are what names the failing case.
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    EXPECT_THROW(parseLaunchOptions(args), std::invalid_argument) << shown;
  }
  // The message is checked as well as the type, which EXPECT_THROW alone cannot do: it must quote
  // the flag as the user typed it.
  try {
    parseLaunchOptions({"--headles"});
    FAIL() << "an unknown flag was taken";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("--headles"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace varnok
