// varnok-scaleout-load: the load of varnok-server-load against real server processes on one
// database, as several servers behind a load balancer run: it seeds the database, starts N
// varnok-server processes on it and runs one wrk per process at the same time, each with its
// share of the connections, for two reads (wsMain, wsMyGames) and a write (wsNewGame, which opens
// or joins duels). Throughput is the sum over the processes, p50 and p99 the worst of them.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LoadSeed.hpp"
#include "ServerProcess.hpp"
#include "WrkRun.hpp"
#include "settings/ServerSettings.hpp"
#include "storage/DatabaseUri.hpp"
#include "storage/OpenStorage.hpp"

namespace varnok::serverbench {
namespace {

using namespace varnok::server;

constexpr const char* kSalt = "load-salt";

struct Options {
  std::string db;  // empty: a fresh SQLite file in a temporary directory
  int servers = 1;
  int players = 10000;
  int seconds = 8;
  int connections = 16;  // wrk connections in all, shared out among the servers
  // HTTP workers (and database connections) per server: one per wrk connection it gets, since a
  // keep-alive connection holds its worker; so every configuration has the same workers in all.
  int threads = 0;
};

Options parseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    std::string value = argv[i + 1];
    int number = std::atoi(value.c_str());
    if (flag == "--db") o.db = value;
    else if (flag == "--servers") o.servers = std::clamp(number, 1, 8);
    else if (flag == "--players") o.players = std::max(10, number);
    else if (flag == "--seconds") o.seconds = std::clamp(number, 1, 12);  // three runs stay under a minute
    else if (flag == "--connections") o.connections = std::clamp(number, 1, 256);
    else throw std::runtime_error("unknown flag " + flag);
  }
  o.connections = std::max(o.connections, o.servers);
  o.threads = (o.connections + o.servers - 1) / o.servers;
  return o;
}

struct Endpoint {
  const char* name;
  std::string signedValue;
  FormFields fields;
};

// The wrk runs against all servers at once, summed: requests per second add up, latency and
// errors are those of the worst server.
std::optional<WrkFigures> loadAll(const std::vector<int>& ports, const WrkOptions& wrk, const std::string& endpoint,
                                  int connections) {
  std::vector<std::optional<WrkFigures>> figures(ports.size());
  std::vector<std::thread> runs;
  for (std::size_t i = 0; i < ports.size(); ++i) {
    WrkOptions share = wrk;
    share.connections = connections / static_cast<int>(ports.size()) +
                        (static_cast<int>(i) < connections % static_cast<int>(ports.size()) ? 1 : 0);
    share.threads = std::min(share.threads, share.connections);
    std::string url = "http://127.0.0.1:" + std::to_string(ports[i]) + "/webservice52.asmx/" + endpoint;
    runs.emplace_back([&figures, i, url, share] { figures[i] = runWrk(url, share); });
  }
  for (std::thread& t : runs) t.join();
  WrkFigures sum;
  for (const auto& f : figures) {
    if (!f) return std::nullopt;
    sum.requestsPerSecond += f->requestsPerSecond;
    sum.p50Micros = std::max(sum.p50Micros, f->p50Micros);
    sum.p99Micros = std::max(sum.p99Micros, f->p99Micros);
    sum.errors += f->errors;
  }
  return sum;
}

std::string lastLines(const std::string& text, std::size_t count) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string tail;
  for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) tail += lines[i] + "\n";
  return tail;
}

double loadAverage() {
  std::ifstream in("/proc/loadavg");
  double one = 0;
  in >> one;
  return one;
}

int run(const Options& o) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("varnok-scaleout-load-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  std::string database = o.db.empty() ? (dir / "load.db").string() : o.db;
  {
    ServerSettings settings;
    settings.database = database;
    settings.threads = 1;
    std::unique_ptr<Storage> storage = openStorage(settings);
    bool seeded = false;
    storage->read([&](Tx& tx) { seeded = tx.playerByUuid("load-0").has_value(); });
    if (seeded) throw std::runtime_error("the database holds a load run already; give an empty one");
    seedPlayers(*storage, o.players);
  }
  std::filesystem::path config = dir / "server.conf";
  std::ofstream(config) << "request_salt = " << kSalt << "\nserver_port = 0\nserver_threads = " << o.threads
                        << "\nserver_sync = normal\n";
  std::vector<std::unique_ptr<ServerProcess>> servers;
  std::vector<int> ports;
  for (int s = 0; s < o.servers; ++s) {
    servers.push_back(std::make_unique<ServerProcess>(config.string(), database));
    ports.push_back(servers.back()->port());
  }

  std::printf("varnok-scaleout-load: %s, %d server process(es) x %d threads, %d players, %d s per run, %d wrk "
              "connections in all, load average %.1f\n",
              describeDatabase(database).c_str(), o.servers, o.threads, o.players, o.seconds, o.connections,
              loadAverage());
  WrkOptions wrk{o.seconds, 2, o.connections, VARNOK_LOAD_SCRIPT, {}};
  int failures = 0;
  for (const Endpoint& e : {Endpoint{"wsMain", "", {}}, Endpoint{"wsMyGames", "", {}},
                            Endpoint{"wsNewGame", "0", {{"gameType", "0"}, {"point", "0"}}}}) {
    wrk.bodies = dir / (std::string(e.name) + ".txt");
    writeBodies(wrk.bodies, e.name, kSalt, o.players, e.signedValue, e.fields);
    auto f = loadAll(ports, wrk, e.name, o.connections);
    std::printf("%-10s ", e.name);
    if (!f) {
      std::printf("wrk failed\n");
      ++failures;
      continue;
    }
    std::printf("%8.0f req/s   p50 %7.0f us   p99 %7.0f us   errors %ld   load average %.1f\n", f->requestsPerSecond,
                f->p50Micros, f->p99Micros, f->errors, loadAverage());
    failures += f->errors > 0;
  }
  if (failures > 0)
    for (auto& s : servers) std::fprintf(stderr, "--- server on port %d, end of its log:\n%s", s->port(), lastLines(s->logTail(), 20).c_str());
  servers.clear();
  std::filesystem::remove_all(dir);
  return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace varnok::serverbench

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--help") {
    std::puts("usage: varnok-scaleout-load [--db FILE|postgresql://...] [--servers N] [--players N] [--seconds S (1-12)]\n"
              "                            [--connections C]\n"
              "The database must be empty (a new SQLite file when --db is not given). Each server gets C/N\n"
              "of the wrk connections and as many HTTP threads.");
    return 0;
  }
  try {
    return varnok::serverbench::run(varnok::serverbench::parseOptions(argc, argv));
  } catch (const std::exception& e) {
    std::cerr << "varnok-scaleout-load: " << e.what() << "\n";
    return 1;
  }
}
