// varnok-dispatch-cost: what one request costs the server below HTTP, on one thread so that
// the figure is the server's own (no waiting for locks, no sharing of cores): the signature, the
// transaction and the reply of wsMain and wsMyGames for the seeded players of the load run, in
// microseconds of wall time and of this process's CPU per request. On SQLite, and on PostgreSQL
// too with --pg (where a request's wall time is mostly its round trips to the database).
//   varnok-dispatch-cost [--players 10000] [--requests 100000] [--pg postgresql://...]
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "LoadSeed.hpp"
#include "ServerLog.hpp"
#include "frame/Dispatcher.hpp"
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

CostOptions parseCostOptions(int argc, char** argv) {
  CostOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    if (flag == "--help" || i + 1 >= argc) {
      std::cout << "usage: varnok-dispatch-cost [--players N] [--requests N] [--pg postgresql://...]\n";
      std::exit(flag == "--help" ? 0 : 2);
    }
    std::string value = argv[++i];
    if (flag == "--players") o.players = std::clamp(std::atoi(value.c_str()), 10, 1000000);
    else if (flag == "--requests") o.requests = std::clamp(std::atoi(value.c_str()), 100, 10000000);
    else if (flag == "--pg") o.pgUri = value;
    else throw std::runtime_error("unknown flag " + flag);
  }
  return o;
}

double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void measure(Dispatcher& dispatcher, const char* endpoint, const CostOptions& o) {
  std::vector<std::string> bodies;
  for (int p = 0; p < o.players; ++p) bodies.push_back(bodyFor("load-" + std::to_string(p), endpoint, kCostSalt));
  int failures = 0;
  for (int i = 0; i < std::min(o.requests / 10, 2000); ++i)  // warm the caches and the prepared statements
    dispatcher.handle(endpoint, bodies[static_cast<std::size_t>(i) % bodies.size()]);
  auto started = std::chrono::steady_clock::now();
  double cpuStarted = processCpuSeconds();
  for (int i = 0; i < o.requests; ++i) {
    Reply reply = dispatcher.handle(endpoint, bodies[static_cast<std::size_t>(i) % bodies.size()]);
    if (reply.status != 200 || reply.body.find("\"error\":{}") == std::string::npos) ++failures;
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  double cpu = processCpuSeconds() - cpuStarted;
  std::cout << "  " << endpoint << ": " << 1e6 * wall / o.requests << " us wall, " << 1e6 * cpu / o.requests
            << " us CPU per request (" << o.requests << " requests, " << failures << " failed)\n";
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
  try {
    varnok::server::setServerLogSink([](std::string_view) {});
    CostOptions o = parseCostOptions(argc, argv);
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("varnok-cost-" + std::to_string(::getpid()));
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
