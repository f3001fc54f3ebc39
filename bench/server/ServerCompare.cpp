// varnok-server-compare: the game server beside the fastest HTTP server this machine can run, in
// one bounded run. wrk loads, in turn at 8, 100 and 1,000 connections, a bare epoll server (the
// ceiling), a cpp-httplib static reply, wsMain and wsMyGames, each connection sending its next
// request as soon as the reply is in; then the same at 1,000 connections that pause between
// requests as players do (paced rows, the load the server meets below its limit); then a
// connection storm (idle and
// slowloris connections) is held open while a sequential client times wsMain, on SQLite and, given
// a database URI, on PostgreSQL. The servers run on cores of their own, the load on others.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "CpuPinning.hpp"
#include "EpollCeiling.hpp"
#include "LoadSeed.hpp"
#include "ServerProcess.hpp"
#include "StaticReplyServer.hpp"
#include "StormProbe.hpp"
#include "WrkRun.hpp"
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
  std::string postgres;  // an empty PostgreSQL database for the storm on PostgreSQL; none when empty
  StormOptions storm;
  bool wrkRows = true;
  bool stormRows = true;
};

std::vector<int> parseCounts(const std::string& list) {
  std::vector<int> counts;
  std::istringstream in(list);
  for (std::string part; std::getline(in, part, ',');) {
    int count = std::atoi(part.c_str());
    if (count < 1 || count > 20000) throw std::runtime_error("bad connection count \"" + part + "\"");
    counts.push_back(count);
  }
  if (counts.empty()) throw std::runtime_error("no connection count given");
  return counts;
}

CompareOptions parseCompareOptions(int argc, char** argv) {
  CompareOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    if (flag == "--no-wrk") o.wrkRows = false;
    else if (flag == "--no-storm") o.stormRows = false;
    else if (i + 1 >= argc) throw std::runtime_error("flag " + flag + " needs a value");
    else {
      std::string value = argv[++i];
      int number = std::atoi(value.c_str());
      if (flag == "--players") o.players = std::max(10, number);
      else if (flag == "--seconds") o.seconds = std::clamp(number, 1, 60);
      else if (flag == "--threads") o.threads = std::clamp(number, 1, 256);
      else if (flag == "--connections") o.connections = parseCounts(value);
      else if (flag == "--paced-connections") o.pacedConnections = std::clamp(number, 0, 20000);
      else if (flag == "--think-ms") o.thinkMillis = std::clamp(number, 1, 10000);
      else if (flag == "--server-cpus") o.serverCores = parseCpuList(value);
      else if (flag == "--load-cpus") o.loadCores = parseCpuList(value);
      else if (flag == "--pg") o.postgres = value;
      else if (flag == "--probe-seconds") o.storm.probeSeconds = std::clamp(number, 1, 120);
      else if (flag == "--idle") o.storm.idle = std::clamp(number, 0, 60000);
      else if (flag == "--slowloris") o.storm.slowloris = std::clamp(number, 0, 10000);
      else throw std::runtime_error("unknown flag " + flag);
    }
  }
  if (!o.postgres.empty() && !isPostgresUri(o.postgres)) throw std::runtime_error("--pg wants a postgresql:// URI");
  return o;
}

const std::string kMainPath = "/webservice52.asmx/wsMain";

std::string endpointUrl(int port, const std::string& endpoint) {
  return "http://127.0.0.1:" + std::to_string(port) + "/webservice52.asmx/" + endpoint;
}

std::unique_ptr<ServerProcess> startGameServer(const std::filesystem::path& dir, const std::string& database,
                                               const CompareOptions& o) {
  std::filesystem::path config = dir / "server.conf";
  std::ofstream(config) << "request_salt = " << kCompareSalt << "\nserver_port = 0\nserver_threads = " << o.threads
                        << "\nserver_sync = normal\n"
                        // wrk opens all its connections from one address, up to 1,000 of them
                        << "server_max_connections_per_address = 4096\n";
  return std::make_unique<ServerProcess>(config.string(), database, o.serverCores);
}

std::string sampleReply(int port, const std::string& endpoint) {
  auto answer = postOnce(port, "/webservice52.asmx/" + endpoint, bodyFor("load-17", endpoint, kCompareSalt), 10000);
  if (!answer || answer->status != 200 || answer->body.find("\"message\"") != std::string::npos)
    throw std::runtime_error(endpoint + " refused the sample request" + (answer ? ": " + answer->body : ""));
  return answer->body;
}

// One wrk row: its figures and, against the ceiling's row at the same connections, the ratios.
void printWrkRow(const std::string& connections, const std::string& name, std::size_t bytes,
                 const std::optional<WrkFigures>& f, const std::optional<WrkFigures>& ceiling) {
  std::printf("%6s  %-28s %5zu B  ", connections.c_str(), name.c_str(), bytes);
  if (!f) {
    std::printf("wrk failed\n");
    return;
  }
  std::printf("%9.0f req/s  p50 %8.0f us  p99 %8.0f us  errors %6ld", f->requestsPerSecond, f->p50Micros, f->p99Micros,
              f->errors);
  if (ceiling && ceiling->requestsPerSecond > 0 && ceiling->p99Micros > 0)
    std::printf("  | to ceiling: req/s %.2f  p99 %.2f", f->requestsPerSecond / ceiling->requestsPerSecond,
                f->p99Micros / ceiling->p99Micros);
  std::printf("\n");
  std::fflush(stdout);
}

struct Target {
  std::string name;
  std::string url;
  std::size_t bytes;
  std::filesystem::path bodies;
};

int loadThreads(const CompareOptions& o, int connections) {
  int cores = o.loadCores.empty() ? 4 : static_cast<int>(o.loadCores.size());
  return std::clamp(cores, 1, connections);
}

// Every target at one connection count, the ceiling first so that each row has its ratio.
void runWrkCount(const std::vector<Target>& targets, WrkOptions wrk, const std::string& label) {
  std::optional<WrkFigures> ceiling;
  for (const Target& t : targets) {
    wrk.bodies = t.bodies;
    auto figures = runWrk(t.url, wrk);
    if (&t == &targets.front()) ceiling = figures;
    printWrkRow(label, t.name, t.bytes, figures, ceiling);
  }
}

void runWrkRows(const std::vector<Target>& targets, const CompareOptions& o) {
  std::printf("\n%6s  %-28s %7s  wrk, %d s each, on cores %s\n", "conns", "server", "reply", o.seconds,
              describeCores(o.loadCores).c_str());
  for (int connections : o.connections)
    runWrkCount(targets, {o.seconds, loadThreads(o, connections), connections, VARNOK_LOAD_SCRIPT, {}},
                std::to_string(connections));
  if (o.pacedConnections == 0) return;
  std::printf("paced: each connection waits %d ms after each reply before its next request\n", o.thinkMillis);
  WrkOptions paced{o.seconds, loadThreads(o, o.pacedConnections), o.pacedConnections, VARNOK_PACED_SCRIPT, {}};
  paced.thinkMillis = o.thinkMillis;
  runWrkCount(targets, paced, std::to_string(o.pacedConnections) + "p");
}

void printStormRow(const std::string& name, const StormFigures& f, const StormFigures* ceiling) {
  std::printf("%-22s idle %5d  slowloris %4d (%3d dropped)  answered %6ld  ", name.c_str(), f.idleOpened,
              f.slowlorisOpened, f.slowlorisDropped, f.requests);
  if (f.requests > 0) std::printf("p50 %8.0f us  p99 %8.0f us", f.p50Micros, f.p99Micros);
  else std::printf("p50 %8s     p99 %8s   ", "-", "-");
  std::printf("  failures %4ld (%ld timeouts)", f.failures, f.timeouts);
  if (ceiling && ceiling->p50Micros > 0 && ceiling->p99Micros > 0 && f.requests > 0)
    std::printf("  | to ceiling: p50 %.1f  p99 %.1f", f.p50Micros / ceiling->p50Micros, f.p99Micros / ceiling->p99Micros);
  std::printf("\n");
  std::fflush(stdout);
}

StormFigures stormOn(int port, const std::string& body, const CompareOptions& o) {
  return runStormProbe(port, kMainPath, body, o.storm);
}

// The storm against a fresh server process on the PostgreSQL database.
void runPostgresStorm(const std::filesystem::path& dir, const CompareOptions& o, const StormFigures& ceiling) {
  try {
    seedFreshDatabase(o.postgres, o.players);
    auto server = startGameServer(dir, o.postgres, o);
    printStormRow("wsMain (PostgreSQL)", stormOn(server->port(), bodyFor("load-17", "wsMain", kCompareSalt), o), &ceiling);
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
  // the ceilings' threads. Then this thread, and wrk and the probe it starts, move to the load cores.
  std::vector<int> ownCores = currentCores();
  pinThisThread(o.serverCores);
  auto game = startGameServer(dir, sqlite, o);
  std::string mainReply = sampleReply(game->port(), "wsMain");
  std::size_t myGamesBytes = sampleReply(game->port(), "wsMyGames").size();
  EpollCeiling ceiling(mainReply, o.threads);
  StaticReplyServer staticReply(mainReply, o.threads);
  pinThisThread(o.loadCores.empty() ? ownCores : o.loadCores);

  std::printf("varnok-server-compare: %d players, game server and ceilings %d threads each on cores %s, load on "
              "cores %s, open-file limit %ld, load average %.1f\n",
              o.players, o.threads, describeCores(o.serverCores).c_str(), describeCores(o.loadCores).c_str(), files,
              loadAverage());
  for (const char* endpoint : {"wsMain", "wsMyGames"})
    writeBodies(dir / (std::string(endpoint) + ".txt"), endpoint, kCompareSalt, o.players);
  if (o.wrkRows)
    runWrkRows({{"epoll ceiling", endpointUrl(ceiling.port(), "wsMain"), mainReply.size(), dir / "wsMain.txt"},
                {"static reply, cpp-httplib", endpointUrl(staticReply.port(), "wsMain"), mainReply.size(), dir / "wsMain.txt"},
                {"wsMain, SQLite", endpointUrl(game->port(), "wsMain"), mainReply.size(), dir / "wsMain.txt"},
                {"wsMyGames, SQLite", endpointUrl(game->port(), "wsMyGames"), myGamesBytes, dir / "wsMyGames.txt"}},
               o);
  if (o.stormRows) {
    std::printf("\nstorm: %d idle and %d slowloris connections (a header byte a second), then sequential wsMain "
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
  if (argc > 1 && std::string(argv[1]) == "--help") {
    std::puts(
        "usage: varnok-server-compare [--server-cpus 4-7] [--load-cpus 8-11] [--threads 8] [--seconds 3]\n"
        "                             [--connections 8,100,1000] [--paced-connections 1000] [--think-ms 10]\n"
        "                             [--players 10000] [--pg postgresql://...]\n"
        "                             [--probe-seconds 4] [--idle 2000] [--slowloris 100] [--no-wrk] [--no-storm]\n"
        "About a minute and a half with the defaults. --pg names an empty PostgreSQL database for the storm on it.");
    return 0;
  }
  try {
    return varnok::serverbench::runCompare(varnok::serverbench::parseCompareOptions(argc, argv));
  } catch (const std::exception& e) {
    std::cerr << "varnok-server-compare: " << e.what() << "\n";
    return 1;
  }
}
