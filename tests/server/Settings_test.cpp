// The server's settings: the layering of file, environment and flags, the checks that stop a
// bad setting at start, and the event groups.
#include <gtest/gtest.h>

#include "settings/ServerSettings.hpp"
#include "settings/SettingsFile.hpp"

namespace varnok::server {
namespace {

SettingsFile withSalt(const std::string& text) {
  return SettingsFile::parse("request_salt = abcdefgh\n" + text, "test");
}

TEST(ServerSettings, ReadsTheSharedSettingsFile) {
  std::vector<std::string> warnings;
  // The salt holds both a # and a second equals sign: a # starts a comment only at the start of a
  // line, and the value is all that follows the first equals sign.
  SettingsFile file = SettingsFile::parse("# comment\nrequest_salt = s#lt=1\nmin_version = "
                                          "1.4\nnotification_repeat_time = 45\nno equals sign\n",
                                          "test", &warnings);
  ServerSettings s = readServerSettings(file);
  EXPECT_EQ(s.requestSalt, "s#lt=1");
  EXPECT_EQ(s.minVersion, "1.4");
  EXPECT_EQ(s.notificationRepeatTime, 45);
  // The file gives no server_port, so this is the default.
  EXPECT_EQ(s.port, 8080);
  // Only the line without an equals sign is warned about. It is skipped rather than refused, and
  // the comment line is passed over silently.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].find("no equals"), std::string::npos) << "a skipped line is not quoted";
}

TEST(ServerSettings, EnvironmentOverridesTheFileAndFlagsOverrideBoth) {
  SettingsFile file = withSalt("server_port = 9000\n");
  char salt[] = "VARNOK_REQUEST_SALT=from-env";
  char port[] = "VARNOK_SERVER_PORT=9001";
  // A variable without the VARNOK_ prefix must pass without an error, as a real environment is
  // full of them.
  char other[] = "HOME=/tmp";
  // The list ends in a null pointer, as environ does, because applyEnvironment is given no count.
  char* env[] = {salt, port, other, nullptr};
  file.applyEnvironment(env);
  // The order of the calls makes the precedence: the port is 9000 from the file, then 9001 from
  // the environment, and this last call leaves 9002. The salt has no flag here, so the
  // environment's value stands.
  file.set("server_port", "9002");
  ServerSettings s = readServerSettings(file);
  EXPECT_EQ(s.requestSalt, "from-env");
  EXPECT_EQ(s.port, 9002);
}

TEST(ServerSettings, RefusesAKeyNothingReadsNamingItsLine) {
  try {
    SettingsFile::parse("request_salt = abcdefgh\nserver_prot = 9000\n", "my.conf");
    FAIL() << "a misspelt key was taken";
  } catch (const SettingsError& e) {
    EXPECT_STREQ(e.what(), "my.conf:2: unknown setting server_prot");
  }
  // The game's keys in the shared file are not the server's to refuse.
  EXPECT_NO_THROW(SettingsFile::parse(
      "service_uri = http://h/\ntime_scale = 2\nevent.1.title.el = X\n", "my.conf"));
}

TEST(ServerSettings, RefusesBadValuesNamingTheKey) {
  // Each text is meant to break one rule, and the second string is the key the error must name.
  // The limits show against the accepted values of the next test: kind 12 is refused but 13 and 14
  // pass, scenes 1-90 are refused but 0-89 pass, and a second group may not repeat kind 13.
  const std::pair<const char*, const char*> cases[] = {
      {"", "request_salt"},
      {"request_salt = x\nserver_port = 70000\n", "server_port"},
      {"request_salt = x\nnotification_repeat_time = soon\n", "notification_repeat_time"},
      {"request_salt = x\nserver_sync = sometimes\n", "server_sync"},
      {"request_salt = x\nevent.1.kind = 12\nevent.1.scenes = 1\n", "event.1.kind"},
      {"request_salt = x\nevent.1.kind = 13\nevent.1.scenes = 1-90\n", "event.1.scenes"},
      {"request_salt = x\nevent.1.kind = 13\nevent.1.scenes = 1\nevent.2.kind = 13\nevent.2.scenes "
       "= 2\n",
       "event.2.kind"},
      {"request_salt = x\nevent.1.scenes = 1\n", "event.1.kind"},
      {"request_salt = x\nevent.1.kind = 13\nevent.1.scenes = 1\nevent.1.start = 6 January\n",
       "event.1.start"},
      {"request_salt = x\nevent.1.kind = 13\nevent.1.scenes = 1\nevent.1.play = 900000\n",
       "event.1.play"},
      {"request_salt = x\nevent.x.kind = 13\n", "event.x.kind"},
      {"request_salt = x\nevent.1.kind = 13\nevent.1.scenes = 1\nevent.1.title = \xff\n",
       "event.1.title"},
      {"request_salt = x\nevent.1.kind = 13\nevent.1.scenes = 1\nevent.1.title.el = \xff\n",
       "event.1.title.el"},
  };
  for (const auto& [text, key] : cases) {
    try {
      readServerSettings(SettingsFile::parse(text, "test"));
      // ADD_FAILURE does not leave the test, so the remaining cases still run after one is wrongly
      // accepted.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const SettingsError& e) {
      EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
    }
  }
}

TEST(ServerSettings, EventGroupsInTheirNumberOrderWithDefaults) {
  ServerSettings s =
      readServerSettings(withSalt("event.2.kind = 14\nevent.2.scenes = 5-6\nevent.2.start = "
                                  "2025-01-06T18:00:00Z\nevent.2.period = 604800\n"
                                  "event.2.play = 518400\nevent.2.games = 3\nevent.2.winners = "
                                  "5\nevent.2.name = event2\nevent.2.title = AVENGERS\n"
                                  "event.10.kind = 13\nevent.10.scenes = 0-89\nevent.10.start = "
                                  "2025-01-06\nevent.10.active = false\n"));
  // Groups are ordered by number, not as text, which would put "10" before "2". Gaps in the
  // numbering are allowed.
  ASSERT_EQ(s.events.size(), 2u);
  const EventDefinition& team = s.events[0];
  EXPECT_EQ(team.id, 2);
  EXPECT_EQ(team.kind, 14);
  // The first term is midnight UTC on 2025-01-06 and 18 hours add 64800, giving 1736186400.
  EXPECT_EQ(team.start, 1736121600 + 18 * 3600);
  EXPECT_EQ(team.play, 518400);
  EXPECT_EQ(team.games, 3);
  EXPECT_EQ(team.winners, 5);
  EXPECT_EQ(team.title, "AVENGERS");
  const EventDefinition& later = s.events[1];
  EXPECT_EQ(later.id, 10);
  // A group without a name setting gets "event" followed by its number.
  EXPECT_EQ(later.name, "event10");
  // A date without a time means midnight UTC.
  EXPECT_EQ(later.start, 1736121600);
  EXPECT_EQ(later.play, later.period) << "without a play length the whole period is open";
  EXPECT_FALSE(later.active);
}

}  // namespace
}  // namespace varnok::server
