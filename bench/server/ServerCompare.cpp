// varnok-server-compare: the game server beside the fastest HTTP server this machine can run, in
// one bounded run. wrk loads, in turn at 8, 100 and 1,000 connections, a bare epoll server (the
// ceiling), a cpp-httplib static reply, wsMain and wsMyGames, each connection sending its next
// request as soon as the reply is in; then the same at 1,000 connections that pause between
// requests as players do (paced rows, the load the server meets below its limit); then a
// connection storm (idle and
// slowloris connections) is held open while a sequential client times wsMain, on SQLite and, given
// a database URI, on PostgreSQL. The servers run on cores of their own, the load on others. Each
// wrk row also shows the CPU its server used per request (the ceilings' is this process's).
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "CpuPinning.hpp"
#include "EpollCeiling.hpp"
#include "LoadOptionChecks.hpp"
#include "LoadSeed.hpp"
#include "ProcessCpu.hpp"
#include "ServerProcess.hpp"
#include "StaticReplyServer.hpp"
#include "StormProbe.hpp"
#include "WrkRun.hpp"
#include "platform/cli/CommandLine.hpp"
#include "storage/DatabaseUri.hpp"

namespace varnok::serverbench {
namespace {

using namespace varnok::server;

constexpr const char* kCompareSalt = "load-salt";

struct CompareOptions {
  int players = 10000;
  int seconds = 3;
  int threads = 8;  // the game server's HTTP workers, and the ceilings' threads
  std::vector<int> connections{8, 100, 1000};
  int pacedConnections = 1000;  // the paced rows; 0: none
  int thinkMillis = 10;         // a paced connection's pause after each reply
  std::vector<int> serverCores;
  std::vector<int> loadCores;
  std::string
      postgres;  // an empty PostgreSQL database for the storm on PostgreSQL; none when empty
  StormOptions storm;
  bool wrkRows = true;
  bool stormRows = true;
};

// The flags as given; the CPU lists are read once they have passed their checks.
struct CompareFlags {
  CompareOptions options;
  std::string serverCpus, loadCpus;
  bool noWrk = false, noStorm = false;
};

void describeLoadOptions(CLI::App& app, CompareFlags& f) {
  CompareOptions& o = f.options;
  app.add_option("--server-cpus", f.serverCpus, "The cores of the game server and the ceilings")
      ->check(cpuListCheck());
  app.add_option("--load-cpus", f.loadCpus, "The cores of wrk and the probe")
      ->check(cpuListCheck());
  app.add_option("--threads", o.threads,
                 "The game server's HTTP workers, and the ceilings' threads")
      ->check(CLI::Range(1, 256))
      ->capture_default_str();
  app.add_option("--seconds", o.seconds, "Seconds of each wrk row")
      ->check(CLI::Range(1, 60))
      ->capture_default_str();
  app.add_option("--connections", o.connections,
                 "The connection counts of the wrk rows (8,100,1000)")
      ->delimiter(',')
      ->check(CLI::Range(1, 20000));
  app.add_option("--paced-connections", o.pacedConnections,
                 "Connections of the paced rows, 0 for none")
      ->check(CLI::Range(0, 20000))
      ->capture_default_str();
  app.add_option("--think-ms", o.thinkMillis, "A paced connection's pause after each reply")
      ->check(CLI::Range(1, 10000))
      ->capture_default_str();
  app.add_option("--players", o.players, "Players seeded")
      ->check(CLI::Range(10, 1000000))
      ->capture_default_str();
  app.add_flag("--no-wrk", f.noWrk, "Leave out the wrk rows");
}

void describeStormOptions(CLI::App& app, CompareFlags& f) {
  CompareOptions& o = f.options;
  app.add_option("--pg", o.postgres, "An empty PostgreSQL database for the storm on PostgreSQL too")
      ->check(postgresUriCheck());
  app.add_option("--probe-seconds", o.storm.probeSeconds,
                 "Seconds of sequential wsMain requests under the storm")
      ->check(CLI::Range(1, 120))
      ->capture_default_str();
  app.add_option("--idle", o.storm.idle, "Idle connections of the storm")
      ->check(CLI::Range(0, 60000))
      ->capture_default_str();
  app.add_option("--slowloris", o.storm.slowloris, "Slowloris connections of the storm")
      ->check(CLI::Range(0, 10000))
      ->capture_default_str();
  app.add_flag("--no-storm", f.noStorm, "Leave out the storm rows");
}

// The options the flags give, or why they do not fit together.
std::optional<std::string> completeCompareOptions(CompareFlags& f) {
  CompareOptions& o = f.options;
  if (o.connections.empty()) return "--connections wants a count or a list such as 8,100,1000";
  o.serverCores = parseCpuList(f.serverCpus);
  o.loadCores = parseCpuList(f.loadCpus);
  o.wrkRows = !f.noWrk;
  o.stormRows = !f.noStorm;
  return std::nullopt;
}

const std::string kMainPath = "/webservice52.asmx/wsMain";

std::string endpointUrl(int port, const std::string& endpoint) {
  return "http://127.0.0.1:" + std::to_string(port) + "/webservice52.asmx/" + endpoint;
}

std::unique_ptr<ServerProcess> startGameServer(const std::filesystem::path& dir,
                                               const std::string& database,
                                               const CompareOptions& o) {
  std::filesystem::path config = dir / "server.conf";
  std::ofstream(config) << "request_salt = " << kCompareSalt
                        << "\nserver_port = 0\nserver_threads = " << o.threads
                        << "\nserver_sync = normal\n"
                        // wrk opens all its connections from one address, up to 1,000 of them
                        << "server_max_connections_per_address = 4096\n";
  return std::make_unique<ServerProcess>(config.string(), database, o.serverCores);
}

std::string sampleReply(int port, const std::string& endpoint) {
  auto answer = postOnce(port, "/webservice52.asmx/" + endpoint,
                         bodyFor("load-17", endpoint, kCompareSalt), 10000);
  if (!answer || answer->status != 200 || answer->body.find("\"message\"") != std::string::npos)
    throw std::runtime_error(endpoint + " refused the sample request" +
                             (answer ? ": " + answer->body : ""));
  return answer->body;
}

// A wrk row's figures with the CPU the server used per request (microseconds, 0 when unknown).
struct RowFigures {
  WrkFigures wrk;
  double cpuMicros = 0;
};

// One wrk row: its figures and, against the ceiling's row at the same connections, the ratios.
// The CPU share (the ceiling's CPU per request over this server's) is what the throughput share
// would be if both had the cores to themselves; it holds where other work slows the two unevenly.
void printWrkRow(const std::string& connections, const std::string& name, std::size_t bytes,
                 const std::optional<RowFigures>& row,
                 const std::optional<RowFigures>& ceilingRow) {
  std::optional<WrkFigures> f, ceiling;
  if (row) f = row->wrk;
  if (ceilingRow) ceiling = ceilingRow->wrk;
  std::printf("%6s  %-28s %5zu B  ", connections.c_str(), name.c_str(), bytes);
  if (!f) {
    std::printf("wrk failed\n");
    return;
  }
  std::printf("%9.0f req/s  p50 %8.0f us  p99 %8.0f us  errors %6ld", f->requestsPerSecond,
              f->p50Micros, f->p99Micros, f->errors);
  if (ceiling && ceiling->requestsPerSecond > 0 && ceiling->p99Micros > 0)
    std::printf("  | to ceiling: req/s %.2f  p99 %.2f",
                f->requestsPerSecond / ceiling->requestsPerSecond,
                f->p99Micros / ceiling->p99Micros);
  std::printf("  | CPU %5.1f us/req", row->cpuMicros);
  if (ceilingRow && ceilingRow->cpuMicros > 0 && row->cpuMicros > 0)
    std::printf(", share %.2f", ceilingRow->cpuMicros / row->cpuMicros);
  std::printf("\n");
  std::fflush(stdout);
}

struct Target {
  std::string name;
  std::string url;
  std::size_t bytes;
  std::filesystem::path bodies;
  pid_t process;  // whose CPU the row's requests cost
};

std::optional<RowFigures> runRow(const Target& t, const WrkOptions& wrk) {
  std::optional<double> cpuBefore = processCpuSeconds(t.process);
  auto figures = runWrk(t.url, wrk);
  std::optional<double> cpuAfter = processCpuSeconds(t.process);
  if (!figures) return std::nullopt;
  double requests = figures->requestsPerSecond * wrk.seconds;
  if (!cpuBefore || !cpuAfter || requests <= 0) return RowFigures{*figures, 0};
  return RowFigures{*figures, (*cpuAfter - *cpuBefore) * 1e6 / requests};
}

int loadThreads(const CompareOptions& o, int connections) {
  int cores = o.loadCores.empty() ? 4 : static_cast<int>(o.loadCores.size());
  return std::clamp(cores, 1, connections);
}

// Every target at one connection count, the ceiling first so that each row has its ratio.
void runWrkCount(const std::vector<Target>& targets, WrkOptions wrk, const std::string& label) {
  std::optional<RowFigures> ceiling;
  for (const Target& t : targets) {
    wrk.bodies = t.bodies;
    auto figures = runRow(t, wrk);
    if (&t == &targets.front()) ceiling = figures;
    printWrkRow(label, t.name, t.bytes, figures, ceiling);
  }
}

void runWrkRows(const std::vector<Target>& targets, const CompareOptions& o) {
  std::printf("\n%6s  %-28s %7s  wrk, %d s each, on cores %s\n", "conns", "server", "reply",
              o.seconds, describeCores(o.loadCores).c_str());
  for (int connections : o.connections)
    runWrkCount(targets,
                {o.seconds, loadThreads(o, connections), connections, VARNOK_LOAD_SCRIPT, {}},
                std::to_string(connections));
  if (o.pacedConnections == 0) return;
  std::printf("paced: each connection waits %d ms after each reply before its next request\n",
              o.thinkMillis);
  WrkOptions paced{
      o.seconds, loadThreads(o, o.pacedConnections), o.pacedConnections, VARNOK_PACED_SCRIPT, {}};
  paced.thinkMillis = o.thinkMillis;
  runWrkCount(targets, paced, std::to_string(o.pacedConnections) + "p");
}

void printStormRow(const std::string& name, const StormFigures& f, const StormFigures* ceiling) {
  std::printf("%-22s idle %5d  slowloris %4d (%3d dropped)  answered %6ld  ", name.c_str(),
              f.idleOpened, f.slowlorisOpened, f.slowlorisDropped, f.requests);
  if (f.requests > 0) std::printf("p50 %8.0f us  p99 %8.0f us", f.p50Micros, f.p99Micros);
  else std::printf("p50 %8s     p99 %8s   ", "-", "-");
  std::printf("  failures %4ld (%ld timeouts)", f.failures, f.timeouts);
  if (ceiling && ceiling->p50Micros > 0 && ceiling->p99Micros > 0 && f.requests > 0)
    std::printf("  | to ceiling: p50 %.1f  p99 %.1f", f.p50Micros / ceiling->p50Micros,
                f.p99Micros / ceiling->p99Micros);
  std::printf("\n");
  std::fflush(stdout);
}

StormFigures stormOn(int port, const std::string& body, const CompareOptions& o) {
  return runStormProbe(port, kMainPath, body, o.storm);
}

// The storm against a fresh server process on the PostgreSQL database.
void runPostgresStorm(const std::filesystem::path& dir, const CompareOptions& o,
                      const StormFigures& ceiling) {
  try {
    seedFreshDatabase(o.postgres, o.players);
    auto server = startGameServer(dir, o.postgres, o);
    printStormRow("wsMain (PostgreSQL)",
                  stormOn(server->port(), bodyFor("load-17", "wsMain", kCompareSalt), o), &ceiling);
  } catch (const std::exception& e) {
    std::printf("wsMain (PostgreSQL)    not measured: %s\n", e.what());
  }
}

int runCompare(const CompareOptions& o) {
  long files = raiseOpenFileLimit();
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("varnok-server-compare-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  std::string sqlite = (dir / "load.db").string();
  seedFreshDatabase(sqlite, o.players);

  // Everything started while this thread is on the server cores stays there: the server process,
  // the ceilings' threads. Then this thread, and wrk and the probe it starts, move to the load
  // cores.
  std::vector<int> ownCores = currentCores();
  pinThisThread(o.serverCores);
  auto game = startGameServer(dir, sqlite, o);
  std::string mainReply = sampleReply(game->port(), "wsMain");
  std::size_t myGamesBytes = sampleReply(game->port(), "wsMyGames").size();
  EpollCeiling ceiling(mainReply, o.threads);
  StaticReplyServer staticReply(mainReply, o.threads);
  pinThisThread(o.loadCores.empty() ? ownCores : o.loadCores);

  std::printf("varnok-server-compare: %d players, game server and ceilings %d threads each on "
              "cores %s, load on "
              "cores %s, open-file limit %ld, load average %.1f\n",
              o.players, o.threads, describeCores(o.serverCores).c_str(),
              describeCores(o.loadCores).c_str(), files, loadAverage());
  for (const char* endpoint : {"wsMain", "wsMyGames"})
    writeBodies(dir / (std::string(endpoint) + ".txt"), endpoint, kCompareSalt, o.players);
  if (o.wrkRows)
    runWrkRows({{"epoll ceiling", endpointUrl(ceiling.port(), "wsMain"), mainReply.size(),
                 dir / "wsMain.txt", ::getpid()},
                {"static reply, cpp-httplib", endpointUrl(staticReply.port(), "wsMain"),
                 mainReply.size(), dir / "wsMain.txt", ::getpid()},
                {"wsMain, SQLite", endpointUrl(game->port(), "wsMain"), mainReply.size(),
                 dir / "wsMain.txt", game->pid()},
                {"wsMyGames, SQLite", endpointUrl(game->port(), "wsMyGames"), myGamesBytes,
                 dir / "wsMyGames.txt", game->pid()}},
               o);
  if (o.stormRows) {
    std::printf("\nstorm: %d idle and %d slowloris connections (a header byte a second), then "
                "sequential wsMain "
                "requests for %.0f s, each failed after %d ms\n",
                o.storm.idle, o.storm.slowloris, o.storm.probeSeconds, o.storm.timeoutMillis);
    std::string body = bodyFor("load-17", "wsMain", kCompareSalt);
    StormFigures onCeiling = stormOn(ceiling.port(), body, o);
    printStormRow("epoll ceiling", onCeiling, nullptr);
    printStormRow("wsMain (SQLite)", stormOn(game->port(), body, o), &onCeiling);
    if (!o.postgres.empty()) runPostgresStorm(dir, o, onCeiling);
  }
  std::printf("load average at the end %.1f\n", loadAverage());
  game.reset();
  std::filesystem::remove_all(dir);
  return 0;
}

}  // namespace
}  // namespace varnok::serverbench

int main(int argc, char** argv) {
  using namespace varnok::serverbench;
  CompareFlags flags;
  varnok::cli::CommandLine line(
      "varnok-server-compare",
      "The game server beside a bare epoll server (the ceiling) and a cpp-httplib static "
      "reply under wrk, then under a connection storm, on SQLite and (--pg) PostgreSQL.");
  describeLoadOptions(line.app(), flags);
  describeStormOptions(line.app(), flags);
  line.app().footer("About a minute and a half with the defaults.");
  if (std::optional<int> status = line.parse(argc, argv)) return *status;
  if (std::optional<std::string> why = completeCompareOptions(flags))
    return varnok::cli::refuse(line, *why);
  try {
    return runCompare(flags.options);
  } catch (const std::exception& e) {
    std::cerr << "varnok-server-compare: " << e.what() << "\n";
    return 1;
  }
}
