// Everything the server reads from its settings, checked once at start: where it listens and
// stores, the request salt, the oldest game version served, the poll interval and the events.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "settings/EventDefinition.hpp"

namespace varnok::server {

class SettingsFile;

struct ServerSettings {
  std::string host = "127.0.0.1";
  int port = 8080;
  std::filesystem::path database;
  std::string requestSalt;  // never logged
  std::string minVersion = "0";
  double notificationRepeatTime = 20;
  int threads = 8;
  bool syncEveryCommit = true;
  int maxConnections = 10000;          // open client connections in all
  int maxConnectionsPerAddress = 256;  // open client connections from one address
  bool reusePort = false;              // several processes on one port (SO_REUSEPORT)
  std::filesystem::path accessLog;     // a line per answered request appended here; none when empty
  std::filesystem::path webRoot;       // the browser page's folder, served at /; none when empty
  std::vector<EventDefinition> events;
};

// Throws SettingsError for a missing salt or a bad value. The database defaults to server.db in
// the game's data directory (VARNOK_DATA_DIR, else XDG_DATA_HOME/varnok, else
// ~/.local/share/varnok).
ServerSettings readServerSettings(const SettingsFile& settings);

std::filesystem::path defaultDatabasePath();

}  // namespace varnok::server
