// varnok-scaleout-load: the load of varnok-server-load against real server processes on one
// database, as several servers behind a load balancer run: it seeds the database, starts N
// varnok-server processes on it and runs one wrk per process at the same time, each with its
// share of the connections, for two reads (wsMain, wsMyGames) and a write (wsNewGame, which opens
// or joins duels). Throughput is the sum over the processes, p50 and p99 the worst of them. Given
// several counts (--servers 1,2), it measures each on a database of its own and prints each
// count's throughput over the first's; each process can be pinned to cores of its own. Given the
// database's postmaster (--db-pid), it also prints how many cores the database kept busy.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CpuPinning.hpp"
#include "LoadOptionChecks.hpp"
#include "LoadSeed.hpp"
#include "ProcessCpu.hpp"
#include "ServerProcess.hpp"
#include "WrkRun.hpp"
#include "platform/cli/CommandLine.hpp"
#include "storage/DatabaseUri.hpp"

namespace varnok::serverbench {
namespace {

using namespace varnok::server;

constexpr const char* kSalt = "load-salt";

struct Options {
  std::vector<std::string> dbs;  // one a server count; none: a fresh SQLite file for each
  std::vector<int> servers{1};
  int players = 10000;
  int seconds = 8;
  int connections = 16;          // wrk connections in all, shared out among the servers
  int connectionsPerServer = 0;  // instead: so many for each server, the load growing with them
  std::vector<std::vector<int>> serverCores;  // the cores of the first server, the second...
  std::vector<int> loadCores;
  std::string serverExecutable;  // empty: the varnok-server built beside this benchmark
  int databasePid = 0;           // the PostgreSQL postmaster, whose CPU use is reported
};

// "4-5/6-7": the first server on cores 4 and 5, the second on 6 and 7.
std::vector<std::vector<int>> parseServerCores(const std::string& lists) {
  std::vector<std::vector<int>> cores;
  std::istringstream in(lists);
  for (std::string part; std::getline(in, part, '/');) cores.push_back(parseCpuList(part));
  return cores;
}

// The flags as given; the CPU lists are read once they have passed their checks.
struct Flags {
  Options options;
  std::string serverCpus, loadCpus;
};

void describeOptions(CLI::App& app, Flags& f) {
  Options& o = f.options;
  app.add_option("--db", o.dbs,
                 "An empty database for each server count, an SQLite file or a postgresql:// URI "
                 "(default: a new SQLite file each)");
  app.add_option("--servers", o.servers,
                 "Server process counts, each measured in turn (1; or a list such as 1,2)")
      ->delimiter(',')
      ->check(CLI::Range(1, 8));
  app.add_option("--players", o.players, "Players seeded")
      ->check(CLI::Range(10, 1000000))
      ->capture_default_str();
  app.add_option("--seconds", o.seconds, "Seconds of each wrk run (three runs stay under a minute)")
      ->check(CLI::Range(1, 12))
      ->capture_default_str();
  CLI::Option* inAll = app.add_option("--connections", o.connections,
                                      "wrk connections in all, shared out among the servers")
                           ->check(CLI::Range(1, 256))
                           ->capture_default_str();
  app.add_option("--connections-per-server", o.connectionsPerServer,
                 "Instead of --connections: so many for each server process, so that every "
                 "process of every count carries the same load")
      ->check(CLI::Range(1, 128))
      ->excludes(inAll);
  app.add_option("--server-cpus", f.serverCpus,
                 "The first server's cores, then the second's, separated by slashes")
      ->check(cpuListsCheck());
  app.add_option("--load-cpus", f.loadCpus, "The cores of wrk")->check(cpuListCheck());
  app.add_option("--server-executable", o.serverExecutable,
                 "The varnok-server to start (default: the one built with this benchmark), e.g. an "
                 "older build to compare")
      ->check(CLI::ExistingFile);
  app.add_option("--db-pid", o.databasePid,
                 "The database's postmaster: the CPU its processes use during each run is printed")
      ->check(CLI::PositiveNumber);
  app.footer("Each server count runs on a database of its own, which must be empty: one --db for "
             "each count, or\n"
             "none for new SQLite files. Each server gets C/N of the wrk connections (or the "
             "--connections-per-server) and as many HTTP threads.");
}

// The options the flags give, or why they do not fit together.
std::optional<std::string> completeOptions(Flags& f) {
  Options& o = f.options;
  if (o.servers.empty()) return "--servers wants a count or a list such as 1,2";
  o.serverCores =
      f.serverCpus.empty() ? std::vector<std::vector<int>>{} : parseServerCores(f.serverCpus);
  o.loadCores = parseCpuList(f.loadCpus);
  if (!o.dbs.empty() && o.dbs.size() != o.servers.size())
    return "give one --db for each server count (an empty database each)";
  int most = *std::max_element(o.servers.begin(), o.servers.end());
  if (!o.serverCores.empty() && static_cast<int>(o.serverCores.size()) < most)
    return "--server-cpus names cores for fewer servers than --servers asks for";
  o.connections = std::max(o.connections, most);
  return std::nullopt;
}

struct Endpoint {
  const char* name;
  std::string signedValue;
  FormFields fields;
};

// The wrk runs against all servers at once, summed: requests per second add up, latency and
// errors are those of the worst server.
std::optional<WrkFigures> loadAll(const std::vector<int>& ports, const WrkOptions& wrk,
                                  const std::string& endpoint, int connections) {
  std::vector<std::optional<WrkFigures>> figures(ports.size());
  std::vector<std::thread> runs;
  for (std::size_t i = 0; i < ports.size(); ++i) {
    WrkOptions share = wrk;
    share.connections =
        connections / static_cast<int>(ports.size()) +
        (static_cast<int>(i) < connections % static_cast<int>(ports.size()) ? 1 : 0);
    share.threads = std::min(share.threads, share.connections);
    std::string url =
        "http://127.0.0.1:" + std::to_string(ports[i]) + "/webservice52.asmx/" + endpoint;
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
  for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
    tail += lines[i] + "\n";
  return tail;
}

const std::vector<Endpoint>& loadEndpoints() {
  static const std::vector<Endpoint> endpoints{
      Endpoint{"wsMain", "", {}}, Endpoint{"wsMyGames", "", {}},
      Endpoint{"wsNewGame", "0", {{"gameType", "0"}, {"point", "0"}}}};
  return endpoints;
}

// The database's CPU over one load run: its processes' CPU seconds over the wall-clock seconds.
class DatabaseCpu {
 public:
  explicit DatabaseCpu(int pid) : pid_(pid), cpuAtStart_(pid > 0 ? cpuSecondsOfTree(pid) : 0) {}
  void stop() {
    wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    cpuSeconds_ = pid_ > 0 ? cpuSecondsOfTree(pid_) - cpuAtStart_ : 0;
  }
  double cores() const { return wallSeconds_ > 0 ? cpuSeconds_ / wallSeconds_ : 0; }

 private:
  int pid_;
  double cpuAtStart_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  double wallSeconds_ = 0, cpuSeconds_ = 0;
};

using EndpointFigures = std::vector<std::optional<WrkFigures>>;  // in the order of loadEndpoints()

// One server count on its own freshly seeded database: its processes started on their cores,
// every endpoint loaded, the processes stopped. The figures are printed as they come, each with
// its throughput over the first count's (when given).
EndpointFigures runServers(int count, const std::string& database, const std::filesystem::path& dir,
                           const Options& o, const EndpointFigures* first, int firstCount,
                           int& failures) {
  seedFreshDatabase(database, o.players);
  const int connections = o.connectionsPerServer ? o.connectionsPerServer * count : o.connections;
  int threads = (connections + count - 1) / count;
  std::filesystem::path config = dir / ("server-" + std::to_string(count) + ".conf");
  std::ofstream(config) << "request_salt = " << kSalt
                        << "\nserver_port = 0\nserver_threads = " << threads
                        << "\nserver_sync = normal\n";
  std::vector<std::unique_ptr<ServerProcess>> servers;
  std::vector<int> ports;
  std::string cores;
  for (int s = 0; s < count; ++s) {
    std::vector<int> own =
        o.serverCores.empty() ? std::vector<int>{} : o.serverCores[static_cast<std::size_t>(s)];
    servers.push_back(
        std::make_unique<ServerProcess>(config.string(), database, own, o.serverExecutable));
    ports.push_back(servers.back()->port());
    cores += (s ? " " : "") + describeCores(own);
  }

  std::printf("\nvarnok-scaleout-load: %s, %d server process(es) x %d threads on cores %s, wrk on "
              "cores %s, %d players, "
              "%d s per run, %d wrk connections in all, load average %.1f\n",
              describeDatabase(database).c_str(), count, threads, cores.c_str(),
              describeCores(o.loadCores).c_str(), o.players, o.seconds, connections, loadAverage());
  WrkOptions wrk{o.seconds, 2, connections, VARNOK_LOAD_SCRIPT, {}};
  EndpointFigures figures;
  for (const Endpoint& e : loadEndpoints()) {
    wrk.bodies = dir / (std::string(e.name) + ".txt");
    writeBodies(wrk.bodies, e.name, kSalt, o.players, e.signedValue, e.fields);
    DatabaseCpu cpu(o.databasePid);
    figures.push_back(loadAll(ports, wrk, e.name, connections));
    cpu.stop();
    const auto& f = figures.back();
    std::printf("%-10s ", e.name);
    if (!f) {
      std::printf("wrk failed\n");
      ++failures;
      continue;
    }
    std::printf("%8.0f req/s   p50 %7.0f us   p99 %7.0f us   errors %ld   load average %.1f",
                f->requestsPerSecond, f->p50Micros, f->p99Micros, f->errors, loadAverage());
    const auto& before = first ? (*first)[figures.size() - 1] : std::nullopt;
    if (before && before->requestsPerSecond > 0)
      std::printf("   | %d over %d server(s): req/s %.2f", count, firstCount,
                  f->requestsPerSecond / before->requestsPerSecond);
    if (o.databasePid > 0)
      std::printf("   | database: %.2f cores busy, %.0f us of its CPU per request", cpu.cores(),
                  f->requestsPerSecond > 0 ? cpu.cores() * 1e6 / f->requestsPerSecond : 0.0);
    std::printf("\n");
    std::fflush(stdout);
    failures += f->errors > 0;
  }
  if (failures > 0)
    for (auto& s : servers)
      std::fprintf(stderr, "--- server on port %d, end of its log:\n%s", s->port(),
                   lastLines(s->logTail(), 20).c_str());
  return figures;
}

int run(const Options& o) {
  raiseOpenFileLimit();
  pinThisThread(
      o.loadCores);  // wrk, started from this thread, runs there; the servers get their own cores
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("varnok-scaleout-load-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  int failures = 0;
  EndpointFigures first;
  for (std::size_t i = 0; i < o.servers.size(); ++i) {
    std::string database =
        o.dbs.empty() ? (dir / ("load-" + std::to_string(i) + ".db")).string() : o.dbs[i];
    EndpointFigures figures =
        runServers(o.servers[i], database, dir, o, i ? &first : nullptr, o.servers[0], failures);
    if (i == 0) first = figures;
  }
  std::filesystem::remove_all(dir);
  return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace varnok::serverbench

int main(int argc, char** argv) {
  using namespace varnok::serverbench;
  Flags flags;
  varnok::cli::CommandLine line(
      "varnok-scaleout-load",
      "The load of varnok-server-load against 1..N varnok-server processes on one "
      "database, one wrk per process at the same time, for wsMain, wsMyGames and "
      "wsNewGame.");
  describeOptions(line.app(), flags);
  if (std::optional<int> status = line.parse(argc, argv)) return *status;
  if (std::optional<std::string> why = completeOptions(flags))
    return varnok::cli::refuse(line, *why);
  try {
    return run(flags.options);
  } catch (const std::exception& e) {
    std::cerr << "varnok-scaleout-load: " << e.what() << "\n";
    return 1;
  }
}
