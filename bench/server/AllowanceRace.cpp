// varnok-allowance-race: how often an event's allowance is overrun when a new device's first
// requests all open an event game at once. Each round is a device never seen before sending
// wsEventNewGame N times at once, split over two servers on one database (two storages, as two
// processes have); a round overruns when more than the allowance succeed, and loses updates when
// the games stored differ from the games granted. Runs on SQLite, and on PostgreSQL too with --pg.
// The requests go straight to the servers' dispatchers: the race is the storage's, not HTTP's.
//   varnok-allowance-race [--rounds 1000] [--at-once 30] [--pg postgresql://...] (--help)
#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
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

constexpr const char* kRaceSalt = "race-salt";
constexpr std::int64_t kRaceMonday = 1736121600;  // 2025-01-06, a Monday
constexpr int kRaceAllowance = 2;

struct RaceOptions {
  int rounds = 1000;
  int atOnce = 30;
  std::string pgUri;
};

void describeRaceOptions(CLI::App& app, RaceOptions& o) {
  app.add_option("--rounds", o.rounds, "Rounds, each a new device")
      ->check(CLI::Range(1, 100000))
      ->capture_default_str();
  app.add_option("--at-once", o.atOnce, "wsEventNewGame requests of a round sent at once")
      ->check(CLI::Range(2, 200))
      ->capture_default_str();
  app.add_option("--pg", o.pgUri, "An empty PostgreSQL database to race on too")
      ->check(postgresUriCheck());
}

ServerSettings raceSettings(const std::string& database, int threads) {
  ServerSettings s;
  s.database = database;
  s.requestSalt = kRaceSalt;
  s.threads = threads;
  s.syncEveryCommit = false;
  EventDefinition e;
  e.id = 1;
  e.kind = 13;  // played on the device: opening a game only counts it
  e.name = "event1";
  e.title = "RACE";
  e.scenes = "3-14-25";
  e.start = kRaceMonday;
  e.period = 86400;
  e.play = 72000;
  e.games = kRaceAllowance;
  s.events = {e};
  return s;
}

// One server as a process has it: its own storage (connections) and dispatcher.
struct RaceServer {
  RaceServer(const ServerSettings& settings, std::uint64_t seed)
      : storage(openStorage(settings)),
        dispatcher(
            settings, *storage, [] { return kRaceMonday + 1000; }, seed) {}
  std::unique_ptr<Storage> storage;
  Dispatcher dispatcher;
};

struct RaceTally {
  int rounds = 0;
  int overruns = 0;     // rounds with more successes than the allowance
  int extraGames = 0;   // successes beyond the allowance, summed
  int lostUpdates = 0;  // rounds whose stored game count differs from the successes
  int failures = 0;     // replies that were neither a success nor the allowance's refusal
  double seconds = 0;
};

// A success's error model is empty (README: Replies).
bool isSuccess(const Reply& reply) {
  return reply.status == 200 && reply.body.find("\"error\":{}") != std::string::npos;
}

bool isRefusal(const Reply& reply) {
  return reply.status == 200 && reply.body.find("\"errCode\":\"4\"") != std::string::npos;
}

// The games stored for the device's player in the event's first period; -1 when unreadable.
int storedGames(Storage& storage, const std::string& uuid) noexcept {
  int games = -1;
  try {
    storage.read([&](Tx& tx) {
      if (auto player = tx.playerByUuid(uuid)) games = tx.standing(1, 0, player->id).games;
    });
  } catch (const std::exception&) {
    games = -1;
  }
  return games;
}

RaceTally runRace(const std::string& database, const RaceOptions& o) {
  ServerSettings settings = raceSettings(database, std::max(4, o.atOnce / 2));
  RaceServer first(settings, 1), second(settings, 2);
  RaceServer* servers[] = {&first, &second};
  std::string run = std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}());

  RaceTally tally;
  std::vector<std::string> bodies(static_cast<std::size_t>(o.rounds));
  std::vector<Reply> replies(static_cast<std::size_t>(o.atOnce));
  std::string body;
  int round = 0;
  // Every thread sends its request of the round at the same moment, then they all wait for the
  // next round; the completion step (one thread, between rounds) counts the round just sent.
  auto countRound = [&]() noexcept {
    if (round >= 0 && round < o.rounds && !body.empty()) {
      int successes = 0;
      for (const Reply& r : replies) {
        if (isSuccess(r)) ++successes;
        else if (!isRefusal(r)) ++tally.failures;
      }
      int stored = storedGames(*first.storage, "race-" + run + "-" + std::to_string(round));
      if (successes > kRaceAllowance) {
        ++tally.overruns;
        tally.extraGames += successes - kRaceAllowance;
      }
      if (stored != successes) ++tally.lostUpdates;
      ++tally.rounds;
      ++round;
    }
    body = round < o.rounds
               ? bodyFor("race-" + run + "-" + std::to_string(round), "wsEventNewGame", kRaceSalt,
                         "130", {{"gameType", "13"}, {"point", "0"}, {"flag", "0"}})
               : std::string();
  };
  countRound();
  std::barrier sync(o.atOnce, countRound);
  auto started = std::chrono::steady_clock::now();
  std::vector<std::thread> threads;
  for (int t = 0; t < o.atOnce; ++t) {
    threads.emplace_back([&, t] {
      while (true) {
        std::string mine = body;  // read before the barrier, which is the only writer
        if (mine.empty()) return;
        replies[static_cast<std::size_t>(t)] =
            servers[t % 2]->dispatcher.handle("wsEventNewGame", mine);
        sync.arrive_and_wait();
      }
    });
  }
  for (std::thread& t : threads) t.join();
  tally.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return tally;
}

void report(const char* backend, const RaceOptions& o, const RaceTally& t) {
  std::cout << backend << ": " << t.rounds << " rounds of " << o.atOnce
            << " wsEventNewGame at once (allowance " << kRaceAllowance << "), " << t.seconds
            << " s\n"
            << "  overruns " << t.overruns << " (" << t.extraGames << " games beyond the allowance)"
            << "   lost updates " << t.lostUpdates << "   failed replies " << t.failures << "\n";
}

}  // namespace
}  // namespace varnok::serverbench

int main(int argc, char** argv) {
  using namespace varnok::serverbench;
  RaceOptions o;
  varnok::cli::CommandLine line(
      "varnok-allowance-race",
      "A new device's first requests racing for an event's allowance, round after round, "
      "over two servers on one database: prints overruns and lost updates.");
  describeRaceOptions(line.app(), o);
  if (std::optional<int> status = line.parse(argc, argv)) return *status;
  try {
    // Storage failures are counted as failed replies; their log lines would bury the figures.
    varnok::server::setServerLogSink([](std::string_view) {});
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("varnok-race-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    RaceTally sqlite = runRace((dir / "race.db").string(), o);
    std::filesystem::remove_all(dir);
    report("SQLite", o, sqlite);
    if (!o.pgUri.empty()) report("PostgreSQL", o, runRace(o.pgUri, o));
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "varnok-allowance-race: " << e.what() << "\n";
    return 1;
  }
}
