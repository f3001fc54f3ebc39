// The server process: it starts from a settings file, tells a service manager when it serves and
// when it stops, and stops cleanly on SIGTERM; and when it
// is killed with SIGKILL in the middle of a stream of duel reports, every report that got a reply
// is still there after a restart.
#include <mutex>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include "ChildServer.hpp"
#include "ServerFixture.hpp"

namespace varnok::servertest {
namespace {

// Runs the real server binary on a temporary settings file and database and judges it from
// outside: by HTTP replies, exit status, log output and what remains after a restart. The fixture
// writes this salt into the settings and send signs requests with it, so the two must match.
// Servers are started through ChildServer, except where the stderr pipe itself matters and
// spawnServer is called directly. A restart is a second process given the same flags, and so the
// same database.
constexpr const char* kCrashSalt = "cr4sh-s4";

// A signed request of the device; nullopt when no reply came.
std::optional<json> send(httplib::Client& client, const std::string& uuid,
                         const std::string& endpoint, const std::string& value,
                         const FormFields& own) {
  // The key covers `value` besides the device, salt and endpoint. For wsGameEnd it is the duel id,
  // which the caller also sends as the id field.
  FormFields f{{"uuid", uuid},      {"mobile", "AND"},
               {"lang", "English"}, {"country", "GB"},
               {"version", "1.0"},  {"key", requestKey(uuid, kCrashSalt, value, endpoint)}};
  f.insert(f.end(), own.begin(), own.end());
  auto res = client.Post(("/webservice52.asmx/" + endpoint).c_str(), encodeForm(f),
                         "application/x-www-form-urlencoded");
  if (!res || res->status != 200) return std::nullopt;
  json body = json::parse(res->body, nullptr, false);
  // A refusal counts as no answer as well. When the body has no error entry, the lookup yields
  // null, on which contains is false, and the data is returned.
  if (body.is_discarded() || body["error"].contains("message")) return std::nullopt;
  return body["data"];
}

class ServerProcess : public ::testing::Test {
 protected:
  // The temporary stream closes at the end of the statement, so the file is complete before a test
  // starts a server. Port 0 lets the system pick a free port, which ChildServer reads from the
  // log.
  ServerProcess() {
    std::ofstream(config) << "request_salt = " << kCrashSalt
                          << "\nserver_port = 0\nmin_version = 1.0\n";
  }
  std::vector<std::string> flags() {
    return {"--config", config.string(), "--db", database.location()};
  }

  TempDir dir;
  TestDatabase database;
  // Built from dir, so it must stay declared after it.
  std::filesystem::path config = dir / "server.conf";
};

TEST_F(ServerProcess, StartsFromItsSettingsAndStopsCleanlyOnSigterm) {
  ChildServer server(flags());
  httplib::Client client("127.0.0.1", server.port());
  auto main = send(client, "dev-1", "wsMain", "", {});
  ASSERT_TRUE(main);
  EXPECT_TRUE((*main)["username"].is_string());
  // A process ended by the signal itself would give -1 here; 0 means it handled SIGTERM and exited
  // normally.
  EXPECT_EQ(server.stop(), 0);
  EXPECT_EQ(server.output().find(kCrashSalt), std::string::npos)
      << "the salt never reaches the log";
}

// A service manager's notification socket: the datagrams the server sends to $NOTIFY_SOCKET.
class NotifySocket {
 public:
  explicit NotifySocket(const std::filesystem::path& path) : path_(path) {
    fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      throw std::runtime_error("cannot bind the notification socket");
    ::setenv("NOTIFY_SOCKET", path.c_str(), 1);
  }
  ~NotifySocket() {
    ::unsetenv("NOTIFY_SOCKET");
    ::close(fd_);
  }
  // The next datagram within the time, or "" when none came.
  std::string next(std::chrono::milliseconds within) {
    // A datagram arrives in one recv, so nothing has to be pieced together; a timeout or an error
    // gives "".
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(within.count())) != 1) return "";
    char buffer[512];
    ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : "";
  }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

TEST_F(ServerProcess, TellsItsServiceManagerWhenItServesAndWhenItStops) {
  // The socket must exist before the server starts, because the child gets its copy of the
  // environment, NOTIFY_SOCKET included, when it is spawned.
  NotifySocket manager(dir / "notify");
  ChildServer server(flags());
  std::string ready = manager.next(std::chrono::seconds(10));
  EXPECT_NE(ready.find("READY=1"), std::string::npos) << ready;
  EXPECT_NE(ready.find(":" + std::to_string(server.port()) + "/"), std::string::npos)
      << "the status names the port";
  EXPECT_EQ(server.stop(), 0);
  EXPECT_EQ(manager.next(std::chrono::seconds(10)), "STOPPING=1");
}

TEST_F(ServerProcess, WritesAnAccessLineForEveryAnsweredRequestWithoutItsBody) {
  std::filesystem::path accessLog = dir / "access.log";
  std::ofstream(config, std::ios::app) << "server_access_log = " << accessLog.string() << "\n";
  ChildServer server(flags());
  httplib::Client client("127.0.0.1", server.port());
  ASSERT_TRUE(send(client, "dev-access", "wsMain", "", {}));
  auto missing = client.Get("/nothing\"%22?x=1");
  ASSERT_TRUE(missing);
  // Stopping first means the log is read only after its writer has exited.
  EXPECT_EQ(server.stop(), 0);
  std::vector<std::string> lines;
  std::ifstream in(accessLog);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(" 127.0.0.1 \"POST /webservice52.asmx/wsMain\" 200 "), std::string::npos)
      << lines[0];
  // The raw quote is logged as ?, while the encoded %22 and the query stay as sent.
  EXPECT_NE(lines[1].find("\"GET /nothing?%22?x=1\" 404 "), std::string::npos)
      << "a quote cannot end the field early: " << lines[1];
  std::string all = lines[0] + lines[1];
  EXPECT_EQ(all.find("dev-access"), std::string::npos) << "the body, with the device id, stays out";
  EXPECT_EQ(all.find(kCrashSalt), std::string::npos);
}

// Runs the server with its stderr on a pipe that JOURNAL_STREAM names (as systemd does), stops it
// once it serves, and returns everything it wrote.
std::string outputAsJournalStream(const std::vector<std::string>& flags) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  struct stat info {};
  ::fstat(fds[1], &info);
  // Device and inode number of the pipe, which a process can compare with those of its own stderr.
  std::string stream = std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino);
  ::setenv("JOURNAL_STREAM", stream.c_str(), 1);
  pid_t pid = spawnServer(flags, fds[1], fds[0], false);
  ::unsetenv("JOURNAL_STREAM");
  ::close(fds[1]);
  std::string output;
  char buffer[4096];
  bool stopped = false;
  // Reading ends when the child exits, as the parent has closed its own write end. A server that
  // refuses to start therefore ends the loop without a signal.
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
    output.append(buffer, static_cast<std::size_t>(n));
    // The search covers all output so far, so a marker split between two reads is still found.
    if (!stopped && output.find("serving http://") != std::string::npos)
      stopped = ::kill(pid, SIGTERM) == 0;
  }
  ::close(fds[0]);
  ::waitpid(pid, nullptr, 0);
  return output;
}

TEST_F(ServerProcess, PrefixesItsLinesWithTheirLevelWhenItsStderrIsTheJournal) {
  std::string served = outputAsJournalStream(flags());
  EXPECT_NE(served.find("<6>serving http://127.0.0.1:"), std::string::npos) << served;
  EXPECT_NE(served.find("<6>stopped"), std::string::npos) << served;
  EXPECT_EQ(served.find("varnok-server: "), std::string::npos)
      << "the journal adds the time and the name";

  std::filesystem::path bad = dir / "bad.conf";
  std::ofstream(bad) << "request_salt = " << kCrashSalt << "\nserver_port = eighty\n";
  std::string refused =
      outputAsJournalStream({"--config", bad.string(), "--db", database.location()});
  // The newline ties <3>, the syslog level for errors, to the start of a line; <6> above is the
  // level for information.
  EXPECT_NE(refused.find("\n<3>cannot start: setting server_port"), std::string::npos) << refused;
}

struct Report {
  std::string uuid;
  int duel;
  int score;
};

// One client's loop: a new device opens a duel and reports its totals, again and again.
void reportUntilRefused(int port, int client, std::vector<Report>& replied, std::mutex& lock) {
  httplib::Client http("127.0.0.1", port);
  http.set_connection_timeout(1);
  http.set_read_timeout(2);
  for (int i = 0;; ++i) {
    // A fresh device per round, so the first active duel is taken to be the one just opened.
    std::string uuid = "crash-" + std::to_string(client) + "-" + std::to_string(i);
    if (!send(http, uuid, "wsNewGame", "0", {{"gameType", "0"}, {"point", "0"}})) return;
    auto games = send(http, uuid, "wsMyGames", "", {});
    if (!games || (*games)["active"].empty()) return;
    int duel = (*games)["active"][0]["id"];
    // Stays between 1 and 19: round 3 of client 2 gives 1 + 23 % 19 = 5.
    int score = 1 + (i * 7 + client) % 19;
    auto reply = send(http, uuid, "wsGameEnd", std::to_string(duel),
                      {{"id", std::to_string(duel)},
                       {"score", std::to_string(score)},
                       {"shootcount", "20"},
                       {"time", "90"}});
    if (!reply) return;
    // Recorded only after the reply. A report cut off by the kill may or may not be stored, and
    // the test makes no claim about it.
    std::lock_guard guard(lock);
    replied.push_back({uuid, duel, score});
  }
}

TEST_F(ServerProcess, EveryAnsweredReportSurvivesAKillDuringTheLoad) {
  std::vector<Report> replied;
  {
    ChildServer server(flags());
    std::mutex lock;
    std::vector<std::thread> clients;
    for (int c = 0; c < 4; ++c)
      clients.emplace_back(reportUntilRefused, server.port(), c, std::ref(replied), std::ref(lock));
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
      {
        std::lock_guard guard(lock);
        if (replied.size() >= 60) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The kill comes before the joins because the client loops run on as long as the server
    // answers; joining first could hang.
    server.kill9();
    for (std::thread& t : clients) t.join();
  }
  ASSERT_GE(replied.size(), 10u) << "the load did not get going";

  ChildServer restarted(flags());
  httplib::Client client("127.0.0.1", restarted.port());
  for (const Report& r : replied) {
    auto games = send(client, r.uuid, "wsMyGames", "", {});
    ASSERT_TRUE(games);
    bool found = false;
    // The space after the number keeps a score of 1 from matching a stored 15.
    for (const json& row : (*games)["end"])
      found = found || (row["id"] == r.duel && row["gameScore"].get<std::string>().starts_with(
                                                   std::to_string(r.score) + " "));
    EXPECT_TRUE(found) << r.uuid << " duel " << r.duel << " lost its report of " << r.score;
  }
}

}  // namespace
}  // namespace varnok::servertest
