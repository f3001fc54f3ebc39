// varnok-dispatch-cost: what one request costs the server below HTTP, on one thread so that
// the figure is the server's own (no waiting for locks, no sharing of cores): the signature, the
// transaction and the reply of wsMain and wsMyGames for the seeded players of the load run, in
// microseconds of wall time and of this process's CPU per request. On SQLite, and on PostgreSQL
// too with --pg (where a request's wall time is mostly its round trips to the database).
//   varnok-dispatch-cost [--players 10000] [--requests 100000] [--pg postgresql://...] (--help)
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "LoadOptionChecks.hpp"
#include "LoadSeed.hpp"
#include "ServerLog.hpp"
#include "frame/Dispatcher.hpp"
#include "platform/cli/CommandLine.hpp"
#include "storage/OpenStorage.hpp"

namespace varnok::serverbench {
namespace {

using namespace varnok::server;

constexpr const char* kCostSalt = "cost-salt";

struct CostOptions {
  int players = 10000;
  int requests = 100000;
  std::string pgUri;
};

void describeCostOptions(CLI::App& app, CostOptions& o) {
  app.add_option("--players", o.players, "Players seeded, whose requests are sent in turn")
      ->check(CLI::Range(10, 1000000))
      ->capture_default_str();
  app.add_option("--requests", o.requests, "Requests measured per endpoint")
      ->check(CLI::Range(100, 10000000))
      ->capture_default_str();
  app.add_option("--pg", o.pgUri, "An empty PostgreSQL database to measure on too")
      ->check(postgresUriCheck());
}

double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void measure(Dispatcher& dispatcher, const char* endpoint, const CostOptions& o) {
  std::vector<std::string> bodies;
  for (int p = 0; p < o.players; ++p)
    bodies.push_back(bodyFor("load-" + std::to_string(p), endpoint, kCostSalt));
  int failures = 0;
  for (int i = 0; i < std::min(o.requests / 10, 2000);
       ++i)  // warm the caches and the prepared statements
    dispatcher.handle(endpoint, bodies[static_cast<std::size_t>(i) % bodies.size()]);
  auto started = std::chrono::steady_clock::now();
  double cpuStarted = processCpuSeconds();
  for (int i = 0; i < o.requests; ++i) {
    Reply reply = dispatcher.handle(endpoint, bodies[static_cast<std::size_t>(i) % bodies.size()]);
    if (reply.status != 200 || reply.body.find("\"error\":{}") == std::string::npos) ++failures;
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  double cpu = processCpuSeconds() - cpuStarted;
  std::cout << "  " << endpoint << ": " << 1e6 * wall / o.requests << " us wall, "
            << 1e6 * cpu / o.requests << " us CPU per request (" << o.requests << " requests, "
            << failures << " failed)\n";
}

void runCost(const char* backend, const std::string& database, const CostOptions& o) {
  ServerSettings settings;
  settings.database = database;
  settings.requestSalt = kCostSalt;
  settings.threads = 1;
  settings.syncEveryCommit = false;
  std::unique_ptr<Storage> storage = openStorage(settings);
  seedPlayers(*storage, o.players);
  Dispatcher dispatcher(settings, *storage, systemClock(), 7);
  std::cout << backend << ", " << o.players << " players, one thread:\n";
  measure(dispatcher, "wsMain", o);
  measure(dispatcher, "wsMyGames", o);
}

}  // namespace
}  // namespace varnok::serverbench

int main(int argc, char** argv) {
  using namespace varnok::serverbench;
  CostOptions o;
  varnok::cli::CommandLine line(
      "varnok-dispatch-cost",
      "What one request (wsMain, wsMyGames) costs the server below HTTP, on one thread: "
      "microseconds of wall time and of CPU per request, on SQLite and (--pg) PostgreSQL.");
  describeCostOptions(line.app(), o);
  if (std::optional<int> status = line.parse(argc, argv)) return *status;
  try {
    varnok::server::setServerLogSink([](std::string_view) {});
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("varnok-cost-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    runCost("SQLite", (dir / "cost.db").string(), o);
    std::filesystem::remove_all(dir);
    if (!o.pgUri.empty()) runCost("PostgreSQL", o.pgUri, o);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "varnok-dispatch-cost: " << e.what() << "\n";
    return 1;
  }
}
