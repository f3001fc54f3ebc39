// Data and state directory choice and creation: which source wins, parents created on the way,
// and a clear error instead of a half-working game when the place is unusable; the player's own
// settings file.
#include "platform/base/DataDir.hpp"

#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/base/TestSupport.hpp"

namespace varnok {
namespace {

using platformtest::ScopedEnv;
using platformtest::TempDir;

// Every test starts from the same environment: only what it sets itself counts.
class DataDirTest : public testing::Test {
 protected:
  // Declared first and so destroyed last: the variables below are put back before the directory is
  // removed.
  TempDir root;
  // Each nullopt unsets its variable until the test ends, so the settings of whoever runs the
  // tests cannot decide a result.
  ScopedEnv dataDir{"VARNOK_DATA_DIR", std::nullopt};
  ScopedEnv xdg{"XDG_DATA_HOME", std::nullopt};
  ScopedEnv xdgState{"XDG_STATE_HOME", std::nullopt};
  ScopedEnv xdgConfig{"XDG_CONFIG_HOME", std::nullopt};
  ScopedEnv home{"HOME", std::nullopt};
};

TEST_F(DataDirTest, SourcesInOrderOfPrecedence) {
  struct Case {
    const char* label;
    // nullopt leaves a source unset and an empty string sets it to nothing; the table needs both,
    // as they must have the same effect.
    std::optional<std::string> flag, dataDir, xdg, home;
    std::string expected;  // relative to the temp root
  };
  const std::string r = root.path().string();
  const Case cases[] = {
      {"flag wins", r + "/flag", r + "/env", r + "/xdg", r + "/home", "flag"},
      {"VARNOK_DATA_DIR next", std::nullopt, r + "/env", r + "/xdg", r + "/home", "env"},
      {"empty flag is no flag", std::string(), r + "/env", std::nullopt, std::nullopt, "env"},
      {"XDG_DATA_HOME next", std::nullopt, std::nullopt, r + "/xdg", r + "/home", "xdg/varnok"},
      {"empty variables are unset", std::nullopt, std::string(), std::string(), r + "/home",
       "home/.local/share/varnok"},
      {"relative XDG_DATA_HOME ignored", std::nullopt, std::nullopt, "relative/xdg", r + "/home",
       "home/.local/share/varnok"},
      {"HOME last, parents created", std::nullopt, std::nullopt, std::nullopt, r + "/deep/home",
       "deep/home/.local/share/varnok"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // These last for one pass of the loop and then return to the fixture's unset state, so no case
    // inherits another's variables.
    ScopedEnv a("VARNOK_DATA_DIR", c.dataDir), b("XDG_DATA_HOME", c.xdg), h("HOME", c.home);
    auto dir = resolveDataDir(c.flag);
    // A flag or VARNOK_DATA_DIR names the directory itself, while the XDG and HOME sources get a
    // varnok directory below them: "/xdg" becomes "/xdg/varnok".
    EXPECT_EQ(dir, root.path() / c.expected);
    // Nothing has made these directories beforehand, so the call itself has to create them,
    // parents included.
    EXPECT_TRUE(std::filesystem::is_directory(dir));
  }
}

TEST_F(DataDirTest, StateDirectoryFollowsAChosenDataDirectoryElseTheStateHome) {
  struct Case {
    const char* label;
    std::optional<std::string> flag, dataDir, xdgState, home;
    std::string expected;  // relative to the temp root
  };
  const std::string r = root.path().string();
  const Case cases[] = {
      {"a data directory flag holds the logs too", r + "/flag", r + "/env", r + "/state",
       r + "/home", "flag"},
      {"so does VARNOK_DATA_DIR", std::nullopt, r + "/env", r + "/state", r + "/home", "env"},
      {"XDG_STATE_HOME next", std::nullopt, std::nullopt, r + "/state", r + "/home",
       "state/varnok"},
      {"relative XDG_STATE_HOME ignored", std::nullopt, std::nullopt, "state", r + "/home",
       "home/.local/state/varnok"},
      {"HOME last", std::nullopt, std::nullopt, std::nullopt, r + "/home",
       "home/.local/state/varnok"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScopedEnv a("VARNOK_DATA_DIR", c.dataDir), b("XDG_STATE_HOME", c.xdgState), h("HOME", c.home);
    auto dir = resolveStateDir(c.flag);
    // With a chosen data directory the XDG_STATE_HOME value is passed over, although it is set
    // too: the first case ends in "flag", not "state/varnok".
    EXPECT_EQ(dir, root.path() / c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(dir));
  }
  // The loop's overrides have ended, so no source is left and the call must throw instead of
  // picking a place.
  ScopedEnv noHome("HOME", std::nullopt);
  EXPECT_THROW(resolveStateDir(std::nullopt), std::runtime_error);
}

TEST_F(DataDirTest, PlayersSettingsFileIsInTheConfigHome) {
  const std::string r = root.path().string();
  {
    ScopedEnv x("XDG_CONFIG_HOME", r + "/config"), h("HOME", r + "/home");
    EXPECT_EQ(userConfigFile(), root.path() / "config/varnok/varnok.conf");
  }
  {
    // A relative XDG_CONFIG_HOME is passed over in favour of .config below HOME, as with the data
    // and state variables.
    ScopedEnv x("XDG_CONFIG_HOME", "relative"), h("HOME", r + "/home");
    EXPECT_EQ(userConfigFile(), root.path() / "home/.config/varnok/varnok.conf");
  }
  // Both blocks have put their variables back to unset; having no settings file is normal, so the
  // answer is nullopt and not an exception.
  EXPECT_EQ(userConfigFile(), std::nullopt);
}

TEST_F(DataDirTest, RelativeFlagBecomesAbsolute) {
  // The working directory belongs to the whole process, so it is remembered here and put back
  // before the checks.
  auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(root.path());
  std::filesystem::path dir;
  // The macro catches an exception, so the working directory is restored even when the call fails.
  EXPECT_NO_THROW(dir = resolveDataDir(std::string("./data/../saves")));
  std::filesystem::current_path(cwd);
  // Paths compare element by element, so "./data/../saves" has to come back resolved to "saves"
  // below the root; an unresolved path to the same place would not be equal.
  EXPECT_EQ(dir, root.path() / "saves");
  EXPECT_TRUE(std::filesystem::is_directory(root.path() / "saves"));
}

TEST_F(DataDirTest, UnusablePlacesThrowClearErrors) {
  platformtest::writeFile(root / "file", "x");
  struct Case {
    const char* label;
    std::optional<std::string> flag;
    std::string messagePart;
  };
  // The three cases are a path that exists as a file, a path whose parent is a file, and no source
  // whatever; the last message must name the flag that helps the player out.
  const Case cases[] = {
      {"a file", (root / "file").string(), "not a directory"},
      {"below a file", (root / "file" / "sub").string(), "cannot create data directory"},
      {"nothing to go by", std::nullopt, "--data-dir"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      resolveDataDir(c.flag);
      // Reached when nothing was thrown; without it a call that wrongly succeeds would pass
      // unnoticed.
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
    }
  }
  // The file standing in the way must keep its contents after both failed attempts.
  EXPECT_EQ(platformtest::readFile(root / "file"), "x");
}

}  // namespace
}  // namespace varnok
