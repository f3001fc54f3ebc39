// The typed server settings and their defaults. The salt has no default here: it is shared with
// the game through config/varnok.conf (request_salt), and a server without one refuses to start.
#include "settings/ServerSettings.hpp"

#include <cstdlib>

#include "settings/SettingsFile.hpp"

namespace varnok::server {
namespace {

// Fills ServerSettings from the layered settings, using the struct's own initial values as most of
// the defaults. readServerSettings stops at the first bad value by throwing, so a returned object
// has passed its checks, events included. The database path comes from the process environment
// through defaultDatabasePath only when server_db is not set. An environment variable that is
// unset and one that is empty count as the same here.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

// VARNOK_DATA_DIR is used as the directory itself, while the other two bases get a varnok folder
// below them. A relative XDG_DATA_HOME is skipped: with it set to "data" and HOME to /home/u, the
// result is /home/u/.local/share/varnok/server.db. Nothing is created here.
std::filesystem::path defaultDatabasePath() {
  std::filesystem::path dir;
  if (std::string d = environment("VARNOK_DATA_DIR"); !d.empty()) {
    dir = d;
  } else if (std::string xdg = environment("XDG_DATA_HOME");
             !xdg.empty() && std::filesystem::path(xdg).is_absolute()) {
    dir = std::filesystem::path(xdg) / "varnok";
  } else if (std::string home = environment("HOME"); !home.empty()) {
    dir = std::filesystem::path(home) / ".local" / "share" / "varnok";
  } else {
    dir = ".";
  }
  return dir / "server.db";
}

ServerSettings readServerSettings(const SettingsFile& settings) {
  ServerSettings s;
  s.host = settings.text("server_host", s.host);
  // The range keeps the narrowing cast to int lossless. Port 0 is accepted; binding to it lets the
  // system pick a free port.
  s.port = static_cast<int>(settings.integer("server_port", s.port, 0, 65535));
  s.database = settings.get("server_db") ? std::filesystem::path(*settings.get("server_db"))
                                         : defaultDatabasePath();
  // The empty fallback makes a missing salt and a blank one fail alike.
  s.requestSalt = settings.text("request_salt", "");
  if (s.requestSalt.empty())
    throw SettingsError(
        "setting request_salt: the server needs the salt that the game signs requests with");
  s.minVersion = settings.text("min_version", s.minVersion);
  s.notificationRepeatTime =
      settings.number("notification_repeat_time", s.notificationRepeatTime, 1, 86400);
  s.threads = static_cast<int>(settings.integer("server_threads", s.threads, 1, 256));
  // Compared exactly, unlike flag(), so "Full" is refused.
  std::string sync = settings.text("server_sync", "full");
  if (sync != "full" && sync != "normal")
    throw SettingsError("setting server_sync: expected full or normal");
  s.syncEveryCommit = sync == "full";
  s.maxConnections =
      static_cast<int>(settings.integer("server_max_connections", s.maxConnections, 1, 1000000));
  s.maxConnectionsPerAddress = static_cast<int>(settings.integer(
      "server_max_connections_per_address", s.maxConnectionsPerAddress, 1, 1000000));
  s.reusePort = settings.flag("server_reuse_port", s.reusePort);
  s.accessLog = settings.text("server_access_log", "");
  s.webRoot = settings.text("server_web_root", "");
  s.events = readEventDefinitions(settings);
  return s;
}

}  // namespace varnok::server
