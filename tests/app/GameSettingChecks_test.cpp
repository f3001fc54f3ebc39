// What the game accepts for its settings: the shipped file passes every check, and each kind of
// bad value is refused (it is then dropped with a warning and the default used).
#include "app/GameSettingChecks.hpp"

#include <gtest/gtest.h>

#include "platform/base/TestSupport.hpp"

namespace varnok {
namespace {

// Looks the key up in the game's own list of checks and returns the verdict of the first match, so
// the tests use the same rules as the game.
bool accepted(std::string_view key, std::string_view value) {
  for (const Config::SettingCheck& check : gameSettingChecks())
    if (check.key == key) return check.accepts(value);
  // A key without a check must fail loudly: the false returned below would otherwise satisfy a row
  // that expects a refusal. ADD_FAILURE is used because it records the failure without needing a
  // void function, as FAIL would.
  ADD_FAILURE() << "no check for " << key;
  return false;
}

TEST(GameSettingChecks, RefuseWhatTheGameCannotUse) {
  struct Case {
    const char* key;
    const char* value;
    bool ok;
  };
  // Refused rows sit beside accepted ones for the same key, so a check that takes everything or
  // nothing fails here.
  const Case cases[] = {
      {"service_uri", "http://127.0.0.1:8080/webservice52.asmx/", true},
      {"service_uri", "https://games.example.org/ws/", true},
      {"service_uri", "notaurl", false},
      {"service_uri", "http://", false},
      {"service_uri", "http://host/with space", false},
      {"service_uri", "ftp://host/", false},
      {"store_link_app", "https://store.example.com/apps/varnok", true},
      {"request_timeout", "60", true},
      {"request_timeout", "-5", false},
      {"request_timeout", "0", false},
      {"request_timeout", "1e9", false},
      {"time_scale", "2.0", true},
      {"time_scale", "+1", true},
      {"time_scale", "abc", false},
      {"time_scale", "nan", false},
      {"time_scale", "", false},
      {"request_salt", "s", true},
      {"request_salt", "", false},
      {"gameservices_fail_signin", "1", true},
      {"gameservices_fail_signin", "yes", false},
      {"graphics_quality", "low", true},
      {"graphics_quality", "ultra", false},
  };
  // EXPECT lets the remaining rows run after a mismatch, and the message names the pair that
  // failed.
  for (const Case& c : cases)
    EXPECT_EQ(accepted(c.key, c.value), c.ok) << c.key << " = '" << c.value << "'";
}

TEST(GameSettingChecks, TheShippedSettingsPassThemAll) {
  // The capture has to exist before the file is loaded, so that warnings from loading and checking
  // both show in the failure text.
  platformtest::LogCapture log;
  Config config =
      Config::fromFile(std::filesystem::path(VARNOK_SOURCE_DIR) / "config" / "varnok.conf");
  EXPECT_TRUE(config.dropBadValues(gameSettingChecks()).empty()) << log.text();
}

}  // namespace
}  // namespace varnok
