// varnok-server [--port P] [--db FILE|postgresql://...] [--config FILE]: the game server, on one
// SQLite file or, as one of several servers, on a shared PostgreSQL database. Settings come from
// the game's settings file, then VARNOK_* variables, then these flags.
#include <csignal>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>

#include "ServerLog.hpp"
#include "ServiceNotify.hpp"
#include "frame/Dispatcher.hpp"
#include "http/GameServer.hpp"
#include "platform/cli/CommandLine.hpp"
#include "settings/ServerSettings.hpp"
#include "settings/SettingsFile.hpp"
#include "storage/DatabaseUri.hpp"
#include "storage/OpenStorage.hpp"

// Builds the settings from file, environment and flags, opens the storage and serves until SIGINT
// or SIGTERM arrives. main() blocks both signals first, then run() creates settings, storage,
// dispatcher and server in that order, since the later ones refer to the earlier ones. A separate
// thread waits for the signals and stops the server, which lets the serve() call in run() return.
// The exit code is 0 after a normal stop or --help, 1 when binding or serving fails and 2 when an
// exception ends the run.
extern char** environ;

namespace varnok::server {
namespace {

constexpr const char* kSettingsOrder =
    "Serves the game's online endpoints on http://HOST:P/webservice52.asmx/ (host: server_host,\n"
    "default 127.0.0.1). Settings: --config FILE, else config/varnok.conf beside the executable,\n"
    "else " VARNOK_SYSTEM_SETTINGS "; then VARNOK_* environment variables, then the flags.";

struct Flags {
  std::optional<int> port;
  std::optional<std::string> db, config;
};

void describeFlags(cli::CommandLine& line, Flags& flags) {
  CLI::App& app = line.app();
  app.add_option("--port", flags.port, "The port to listen on, 0 for any free one (server_port)")
      ->check(CLI::Range(0, 65535));
  app.add_option("--db", flags.db,
                 "The database: an SQLite file or a postgresql:// URI (server_db)");
  app.add_option("--config", flags.config, "The settings file");
  app.footer(kSettingsOrder);
}

std::filesystem::path besideExecutable(const char* relative) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // The empty path on failure does not exist as a file, so loadSettings() then carries on without
  // a default file.
  return ec ? std::filesystem::path() : exe.parent_path() / relative;
}

// The settings file: the one asked for, else the development tree's beside the executable, else
// the installed system's; none at all leaves the defaults (and the salt to the environment).
std::optional<std::filesystem::path> settingsFile(const Flags& flags) {
  if (flags.config) return std::filesystem::path(*flags.config);
  std::error_code ec;
  for (std::filesystem::path candidate :
       {besideExecutable("config/varnok.conf"), std::filesystem::path(VARNOK_SYSTEM_SETTINGS)})
    if (!candidate.empty() && std::filesystem::exists(candidate, ec)) return candidate;
  return std::nullopt;
}

SettingsFile loadSettings(const Flags& flags) {
  std::vector<std::string> warnings;
  SettingsFile settings;
  if (std::optional<std::filesystem::path> file = settingsFile(flags)) {
    const std::filesystem::path& path = *file;
    settings = SettingsFile::read(path, &warnings);
    serverLog("settings from " + path.string());
  }
  for (const std::string& w : warnings) serverLog(LogLevel::warning, w);
  settings.applyEnvironment(environ);
  if (flags.port) settings.set("server_port", std::to_string(*flags.port));
  if (flags.db) settings.set("server_db", *flags.db);
  return settings;
}

// Waits for SIGINT or SIGTERM on a thread of its own and then stops the server cleanly.
std::thread stopOnSignal(GameServer& server) {
  // Holds a reference to the server, so run() has to join this thread before the server goes out
  // of scope.
  return std::thread([&server] {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    int signal = 0;
    // Works because the signals are blocked in every thread; unblocked, their default action would
    // end the process before server.stop() could run.
    sigwait(&set, &signal);
    serverLog(std::string("stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
    server.stop();
  });
}

int run(int argc, char** argv) {
  Flags flags;
  cli::CommandLine line("varnok-server",
                        "The Varnok game server, on one SQLite file or, as one of several "
                        "servers, on a shared PostgreSQL database.");
  describeFlags(line, flags);
  if (std::optional<int> status = line.parse(argc, argv)) return *status;
  ServerSettings settings = readServerSettings(loadSettings(flags));
  std::unique_ptr<Storage> storage = openStorage(settings);
  Dispatcher dispatcher(settings, *storage, systemClock(), std::random_device{}());
  std::unique_ptr<AccessLog> accessLog;
  if (!settings.accessLog.empty()) accessLog = std::make_unique<AccessLog>(settings.accessLog);
  std::unique_ptr<StaticFiles> webRoot;
  if (!settings.webRoot.empty()) webRoot = std::make_unique<StaticFiles>(settings.webRoot);
  GameServer server(
      dispatcher, settings.threads,
      {settings.maxConnections, settings.maxConnectionsPerAddress, settings.reusePort},
      accessLog.get(), webRoot.get());
  int port = server.bind(settings.host, settings.port);
  if (port < 0 && server.portInUse()) {
    // Most likely another server already serves there; two would split the players.
    serverLog(LogLevel::error, "port " + std::to_string(settings.port) + " is in use");
    return 2;
  }
  if (port < 0) {
    serverLog(LogLevel::error,
              "cannot listen on " + settings.host + ":" + std::to_string(settings.port));
    return 1;
  }
  std::string serving =
      "serving http://" + settings.host + ":" + std::to_string(port) + "/webservice52.asmx/";
  serverLog(serving + " with " + std::to_string(settings.events.size()) + " events, database " +
            describeDatabase(settings.database.string()));
  if (webRoot)
    serverLog("the browser page at http://" + settings.host + ":" + std::to_string(port) +
              "/ from " + settings.webRoot.string());
  notifyServiceReady(serving);
  std::thread signals = stopOnSignal(server);
  bool served = server.serve();
  notifyServiceStopping();
  pthread_kill(signals.native_handle(), SIGTERM);  // ends the signal thread if no signal came
  signals.join();
  serverLog("stopped");
  return served ? 0 : 1;
}

}  // namespace
}  // namespace varnok::server

int main(int argc, char** argv) {
  // Blocked before any thread starts, so only the signal thread receives them.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  try {
    return varnok::server::run(argc, argv);
  } catch (const std::exception& e) {
    varnok::server::serverLog(varnok::server::LogLevel::error,
                              std::string("cannot start: ") + e.what());
    return 2;
  }
}
