// The settings file that the server's package installs in /etc: the server starts on it once the
// salt comes from the environment, it keeps no secret, and its events are the development
// settings' events (both files are edited by hand, so they must not drift apart).
#include <gtest/gtest.h>

#include "settings/ServerSettings.hpp"
#include "settings/SettingsFile.hpp"

namespace varnok::server {
namespace {

const std::filesystem::path kSources = VARNOK_SOURCE_DIR;

SettingsFile packagedSettings() {
  return SettingsFile::read(kSources / "packaging/varnok-server.conf");
}

TEST(PackagedSettings, StartsTheServerOnceTheSaltIsGiven) {
  SettingsFile file = packagedSettings();
  EXPECT_FALSE(file.get("request_salt")) << "the salt belongs in the root-only environment file";
  EXPECT_THROW(readServerSettings(file), SettingsError);
  file.set("request_salt", "from-the-environment-file");
  ServerSettings settings = readServerSettings(file);
  EXPECT_EQ(settings.database, "/var/lib/varnok-server/server.db");
  EXPECT_EQ(settings.host, "127.0.0.1");
  EXPECT_FALSE(settings.events.empty());
}

TEST(PackagedSettings, HasTheDevelopmentSettingsEventsAndNoGameKeys) {
  SettingsFile packaged = packagedSettings();
  SettingsFile development = SettingsFile::read(kSources / "config/varnok.conf");
  std::vector<std::string> keys = packaged.keysStartingWith("event.");
  EXPECT_EQ(keys, development.keysStartingWith("event."));
  for (const std::string& key : keys) EXPECT_EQ(packaged.get(key), development.get(key)) << key;
  for (const char* shared : {"min_version", "notification_repeat_time"})
    EXPECT_EQ(packaged.get(shared), development.get(shared)) << shared;
  for (const char* gameOnly : {"service_uri", "request_timeout", "time_scale", "store_link_app"})
    EXPECT_FALSE(packaged.get(gameOnly)) << gameOnly;
}

}  // namespace
}  // namespace varnok::server
