// varnok-server-load: a bounded load run of the game server on loopback. It seeds 10,000 players,
// serves them in this process, and measures wsMain and wsMyGames with wrk, each in turn with a
// static reply of the same size on the same HTTP stack (the ceiling of the HTTP layer), so that
// both see the same machine. About a minute.
#include <algorithm>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "LoadSeed.hpp"
#include "ServerLog.hpp"
#include "StaticReplyServer.hpp"
#include "WrkRun.hpp"
#include "frame/Dispatcher.hpp"
#include "http/GameServer.hpp"
#include "platform/cli/CommandLine.hpp"
#include "storage/SqliteStorage.hpp"

namespace varnok::serverbench {
namespace {

using namespace varnok::server;

struct Options {
  int players = 10000;
  int seconds = 4;
  int rounds = 3;
  int threads = 8;
};

void describeOptions(CLI::App& app, Options& o) {
  app.add_option("--players", o.players, "Players seeded and loaded")
      ->check(CLI::Range(10, 1000000))
      ->capture_default_str();
  app.add_option("--seconds", o.seconds, "Seconds of each wrk run")
      ->check(CLI::Range(1, 12))
      ->capture_default_str();
  app.add_option("--rounds", o.rounds, "Rounds on each server in turn; the median is shown")
      ->check(CLI::Range(1, 5))
      ->capture_default_str();
  app.add_option("--threads", o.threads, "Server threads, and wrk connections")
      ->check(CLI::Range(1, 64))
      ->capture_default_str();
}

std::string url(int port, const std::string& endpoint) {
  return "http://127.0.0.1:" + std::to_string(port) + "/webservice52.asmx/" + endpoint;
}

void printRow(const std::string& name, std::size_t bytes, const std::optional<WrkFigures>& f) {
  std::printf("%-22s %6zu B  ", name.c_str(), bytes);
  if (!f) {
    std::printf("wrk failed\n");
    return;
  }
  std::printf("%10.0f req/s   p50 %7.0f us   p99 %7.0f us   errors %ld\n", f->requestsPerSecond,
              f->p50Micros, f->p99Micros, f->errors);
}

// Each figure's median over the rounds (the upper one of an even count); errors add up.
std::optional<WrkFigures> medianRound(const std::vector<std::optional<WrkFigures>>& rounds) {
  std::vector<WrkFigures> ran;
  for (const auto& round : rounds) {
    if (!round) return std::nullopt;
    ran.push_back(*round);
  }
  auto median = [&](double WrkFigures::*figure) {
    std::vector<double> values;
    for (const WrkFigures& f : ran) values.push_back(f.*figure);
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  WrkFigures m{median(&WrkFigures::requestsPerSecond), median(&WrkFigures::p50Micros),
               median(&WrkFigures::p99Micros), 0};
  for (const WrkFigures& f : ran) m.errors += f.errors;
  return m;
}

struct SideBySide {
  std::optional<WrkFigures> served, ceiling;
};

// The game server and the ceiling loaded in turn, round after round.
SideBySide inTurn(const std::string& servedUrl, const std::string& ceilingUrl,
                  const WrkOptions& wrk, int rounds) {
  std::vector<std::optional<WrkFigures>> served, ceiling;
  for (int r = 0; r < rounds; ++r) {
    served.push_back(runWrk(servedUrl, wrk));
    ceiling.push_back(runWrk(ceilingUrl, wrk));
  }
  return {medianRound(served), medianRound(ceiling)};
}

// The game server's share of what the HTTP stack alone can serve, and its tail over the stack's.
void printRatio(const std::optional<WrkFigures>& served, const std::optional<WrkFigures>& ceiling) {
  if (!served || !ceiling || ceiling->requestsPerSecond <= 0 || ceiling->p99Micros <= 0) return;
  std::printf("  ratio to the ceiling  throughput %.2f   p99 %.2f\n",
              served->requestsPerSecond / ceiling->requestsPerSecond,
              served->p99Micros / ceiling->p99Micros);
}

int run(const Options& o) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("varnok-server-load-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  ServerSettings settings;
  settings.requestSalt = "load-salt";
  settings.threads = o.threads;
  settings.database = dir / "load.db";
  SqliteStorage storage({settings.database, o.threads, true});
  seedPlayers(storage, o.players);
  Dispatcher dispatcher(settings, storage, systemClock(), 1);
  GameServer server(dispatcher, o.threads);
  int port = server.bind("127.0.0.1", 0);
  server.start();

  int wrkThreads = std::min(2, o.threads);  // wrk wants no more threads than connections
  std::printf("varnok-server-load: %d players, %d server threads, wrk -t%d -c%d, %d rounds of %d s "
              "on each server in turn\n",
              o.players, o.threads, wrkThreads, o.threads, o.rounds, o.seconds);
  WrkOptions wrk{o.seconds, wrkThreads, o.threads, VARNOK_LOAD_SCRIPT, {}};
  int failures = 0;
  for (const std::string endpoint : {"wsMain", "wsMyGames"}) {
    wrk.bodies = dir / (endpoint + ".txt");
    writeBodies(wrk.bodies, endpoint, settings.requestSalt, o.players);
    Reply sample = dispatcher.handle(endpoint, bodyFor("load-17", endpoint, settings.requestSalt));
    if (sample.status != 200 || sample.body.find("\"message\"") != std::string::npos) {
      std::cerr << endpoint << " refused the sample request: " << sample.body << "\n";
      return 1;
    }
    StaticReplyServer staticReply(sample.body, o.threads);
    auto [served, ceiling] =
        inTurn(url(port, endpoint), url(staticReply.port(), endpoint), wrk, o.rounds);
    printRow(endpoint, sample.body.size(), served);
    printRow("  static, same size", sample.body.size(), ceiling);
    printRatio(served, ceiling);
    failures += !served || !ceiling || served->errors > 0;
  }
  server.stop();
  std::filesystem::remove_all(dir);
  return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace varnok::serverbench

int main(int argc, char** argv) {
  varnok::serverbench::Options options;
  varnok::cli::CommandLine line(
      "varnok-server-load",
      "A bounded load run of the game server on loopback: wsMain and wsMyGames under wrk, "
      "each in turn with a static reply of the same size on the same HTTP stack. About a "
      "minute with the defaults.");
  varnok::serverbench::describeOptions(line.app(), options);
  if (std::optional<int> status = line.parse(argc, argv)) return *status;
  try {
    return varnok::serverbench::run(options);
  } catch (const std::exception& e) {
    std::cerr << "varnok-server-load: " << e.what() << "\n";
    return 1;
  }
}
