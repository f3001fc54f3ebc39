// The HTTP front end under the clients the game server meets beyond the game: thousands of idle
// or slow connections, too many from one address, bodies at the size limit, odd paths and methods,
// a second server on a taken port. Plus the operator's endpoints /healthz, /readyz and /metrics.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "ChildServer.hpp"
#include "ServerFixture.hpp"

namespace varnok::servertest {
namespace httpfront {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A TCP connection to the server from a chosen loopback address (all of 127.0.0.0/8 is this
// machine), as raw bytes; closed with the object.
class RawConnection {
 public:
  RawConnection(const std::string& from, int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    int on = 1;
    ::setsockopt(fd_, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    connected_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
                 ::connect(fd_, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
  }
  ~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawConnection(RawConnection&& other) noexcept : fd_(other.fd_), connected_(other.connected_) {
    other.fd_ = -1;
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return connected_; }
  int fd() const { return fd_; }
  bool send(std::string_view bytes) {
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
  }

  // What arrives until the server closes the connection (closed is then true), the wait is over
  // or, when given, the text ending shows up.
  std::string receive(milliseconds wait, bool* closed = nullptr, std::string_view ending = {}) {
    std::string got;
    auto until = Clock::now() + wait;
    if (closed) *closed = false;
    while (Clock::now() < until) {
      pollfd p{fd_, POLLIN, 0};
      int left =
          static_cast<int>(std::chrono::duration_cast<milliseconds>(until - Clock::now()).count());
      if (::poll(&p, 1, std::max(left, 1)) <= 0) continue;
      char buffer[4096];
      ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) {
        if (closed) *closed = true;
        break;
      }
      got.append(buffer, static_cast<std::size_t>(n));
      if (!ending.empty() && got.find(ending) != std::string::npos) break;
    }
    return got;
  }

 private:
  int fd_;
  bool connected_ = false;
};

// The status of the first reply in raw bytes, 0 when there is none.
int firstStatus(const std::string& reply) {
  if (reply.rfind("HTTP/1.", 0) != 0 || reply.size() < 12) return 0;
  return std::atoi(reply.substr(9, 3).c_str());
}

// One request on a connection of its own, answered and closed.
std::string exchange(int port, const std::string& request, const std::string& from = "127.0.0.1") {
  RawConnection c(from, port);
  EXPECT_TRUE(c.connected());
  c.send(request);
  return c.receive(milliseconds(3000));
}

// The value of one sample line of the Prometheus text ("name{labels} value"), -1 when absent.
double metric(const std::string& text, const std::string& sample) {
  std::size_t at = text.find("\n" + sample + " ");
  if (at == std::string::npos) return -1;
  return std::atof(text.c_str() + at + sample.size() + 2);
}

std::string metricsOf(int port) {
  httplib::Client c("127.0.0.1", port);
  auto res = c.Get("/metrics");
  return res && res->status == 200 ? res->body : "";
}

// A storage whose database is gone: every transaction fails and it does not answer.
class GoneDatabase final : public Storage {
 public:
  void read(const std::function<void(Tx&)>&) override {
    throw StorageError("the database is gone");
  }
  void write(const std::function<void(Tx&)>&) override {
    throw StorageError("the database is gone");
  }
  bool answers() override { return false; }
};

// Raises the soft limit of open files to the hard one, for tests that hold thousands of sockets.
void raiseOpenFileLimit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_NOFILE, &limit);
}

std::size_t openFileLimit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_NOFILE, &limit);
  return limit.rlim_cur;
}

// Runs varnok-server with the flags until it exits (at most 30 s); returns its status and output.
std::pair<int, std::string> runServerProcess(const std::vector<std::string>& flags) {
  int fds[2];
  if (::pipe(fds) != 0) return {-1, "pipe failed"};
  pid_t pid = spawnServer(flags, fds[1], fds[0], true);
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return {-1, "cannot start varnok-server"};
  }
  std::string output;
  auto until = Clock::now() + std::chrono::seconds(30);
  for (;;) {
    pollfd p{fds[0], POLLIN, 0};
    if (::poll(&p, 1, 100) > 0) {
      char buffer[4096];
      ssize_t n = ::read(fds[0], buffer, sizeof buffer);
      if (n > 0) output.append(buffer, static_cast<std::size_t>(n));
      if (n > 0) continue;
    }
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      ::close(fds[0]);
      return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }
    if (Clock::now() > until) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ::close(fds[0]);
      return {-1, output + "\n(killed: it did not exit)"};
    }
  }
}

}  // namespace httpfront

using namespace httpfront;

class HttpFront : public ServerTest {
 protected:
  // A second front end on the test's Dispatcher with limits of its own.
  std::unique_ptr<GameServer> startLimited(const HttpLimits& limits) {
    auto limited = std::make_unique<GameServer>(*dispatcher, 2, limits);
    limitedPort = limited->bind("127.0.0.1", 0);
    EXPECT_GT(limitedPort, 0);
    limited->start();
    return limited;
  }
  int limitedPort = 0;
};

TEST_F(HttpFront, ServesOnlyItsPathsWithTheirMethods) {
  const std::string closing = "Host: t\r\nConnection: close\r\n";
  const struct {
    std::string request;
    int status;
  } cases[] = {
      {"GET /healthz HTTP/1.1\r\n" + closing + "\r\n", 200},
      {"GET /healthz?probe=1 HTTP/1.1\r\n" + closing + "\r\n", 200},
      {"GET /webservice52.asmx/wsMain HTTP/1.1\r\n" + closing + "\r\n", 405},
      {"POST /healthz HTTP/1.1\r\n" + closing + "Content-Length: 0\r\n\r\n", 405},
      {"GET /nothing HTTP/1.1\r\n" + closing + "\r\n", 404},
      {"POST /webservice52.asmx/ws-Main HTTP/1.1\r\n" + closing + "Content-Length: 0\r\n\r\n", 404},
      {"POST /webservice52.asmx/wsNothing HTTP/1.1\r\n" + closing + "Content-Length: 0\r\n\r\n",
       404},
      {"POST /webservice52.asmx/wsMain HTTP/1.1\r\n" + closing + "Content-Length: 0\r\n\r\n", 200},
      {"BREW /pot HTCPCP/1.0\r\n\r\n", 400},
      {"GET / HTTP/1.1\r\nHost: t\r\nX: " + std::string(GameServer::kMaxHeaderBytes, 'x') +
           "\r\n\r\n",
       431},
  };
  for (const auto& c : cases) {
    std::string reply = exchange(port, c.request);
    EXPECT_EQ(firstStatus(reply), c.status) << c.request.substr(0, 60) << "\n"
                                            << reply.substr(0, 200);
  }
  EXPECT_NE(exchange(port, cases[2].request).find("Allow: POST"), std::string::npos);
}

TEST_F(HttpFront, KeepsAConnectionAliveAndAnswersPipelinedRequestsInOrder) {
  RawConnection c("127.0.0.1", port);
  ASSERT_TRUE(c.connected());
  c.send("GET /healthz HTTP/1.1\r\nHost: t\r\n\r\nGET /nothing HTTP/1.1\r\nHost: t\r\n\r\n"
         "GET /healthz HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n");
  bool closed = false;
  std::string replies = c.receive(milliseconds(3000), &closed);
  EXPECT_TRUE(closed) << "the last request asked to close";
  std::size_t first = replies.find("HTTP/1.1 200"), second = replies.find("HTTP/1.1 404"),
              third = replies.find("HTTP/1.1 200", first + 1);
  ASSERT_NE(first, std::string::npos) << replies;
  ASSERT_NE(second, std::string::npos) << replies;
  ASSERT_NE(third, std::string::npos) << replies;
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
}

TEST_F(HttpFront, TakesABodyOfExactlyTheLimitAndRefusesOneByteMore) {
  for (std::size_t size : {GameServer::kMaxBodyBytes, GameServer::kMaxBodyBytes + 1}) {
    auto res = client->Post("/webservice52.asmx/wsMain", std::string(size, 'a'),
                            "application/x-www-form-urlencoded");
    ASSERT_TRUE(res) << size;
    EXPECT_EQ(res->status, size > GameServer::kMaxBodyBytes ? 413 : 200) << size;
  }
  // curl first asks whether a larger body is welcome; the answer follows the same limit.
  for (std::size_t size : {GameServer::kMaxBodyBytes, GameServer::kMaxBodyBytes + 1}) {
    RawConnection c("127.0.0.1", port);
    c.send("POST /webservice52.asmx/wsMain HTTP/1.1\r\nHost: t\r\nExpect: "
           "100-continue\r\nContent-Length: " +
           std::to_string(size) + "\r\n\r\n");
    std::string answer = c.receive(milliseconds(2000), nullptr, "\r\n\r\n");
    if (size > GameServer::kMaxBodyBytes) {
      EXPECT_EQ(firstStatus(answer), 413) << answer;
      continue;
    }
    EXPECT_EQ(firstStatus(answer), 100) << answer;
    c.send(std::string(size, 'a'));
    std::string reply = c.receive(milliseconds(2000), nullptr, "}}");
    EXPECT_EQ(firstStatus(reply), 200) << reply.substr(0, 200);
  }
}

TEST_F(HttpFront, ReportsHealthReadinessAndCountsRequestsByEndpointAndErrCode) {
  auto health = client->Get("/healthz");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  EXPECT_EQ(health->body, "ok\n");
  auto ready = client->Get("/readyz");
  ASSERT_TRUE(ready);
  EXPECT_EQ(ready->status, 200);

  ok("ann", "wsMain");
  ok("ann", "wsMain");
  EXPECT_EQ(postBody("wsMain", "uuid=ann&mobile=AND&lang=English&country=GB&version=1.2.0&key=00")
                .errCode(),
            "3");
  EXPECT_EQ(postBody("wsNothing", "").status, 404);
  client->Get("/nothing");

  std::string text = metricsOf(port);
  EXPECT_EQ(metric(text, R"(varnok_requests_total{endpoint="wsMain",status="200",errcode="none"})"),
            2)
      << text;
  EXPECT_EQ(metric(text, R"(varnok_requests_total{endpoint="wsMain",status="200",errcode="3"})"), 1)
      << text;
  EXPECT_EQ(metric(text, R"(varnok_requests_total{endpoint="unknown",status="404",errcode="5"})"),
            1)
      << text;
  EXPECT_EQ(metric(text, R"(varnok_http_rejected_total{status="404"})"), 1) << text;
  EXPECT_EQ(metric(text, "varnok_request_duration_seconds_count"), 4) << text;
  EXPECT_EQ(metric(text, R"(varnok_request_duration_seconds_bucket{le="+Inf"})"), 4) << text;
  EXPECT_GE(metric(text, "varnok_open_connections"), 1) << text;
  EXPECT_EQ(metric(text, R"(varnok_refused_connections_total{reason="total_cap"})"), 0) << text;
  EXPECT_NE(text.find("# TYPE varnok_request_duration_seconds histogram"), std::string::npos);
}

TEST_F(HttpFront, IsNotReadyWhileTheDatabaseDoesNotAnswer) {
  GoneDatabase gone;
  Dispatcher failing(
      settings, gone, [] { return kMonday; }, 7);
  GameServer front(failing, 2);
  int p = front.bind("127.0.0.1", 0);
  ASSERT_GT(p, 0);
  front.start();
  httplib::Client c("127.0.0.1", p);
  auto health = c.Get("/healthz");
  auto ready = c.Get("/readyz");
  FormFields signedMain{{"uuid", "ann"},      {"mobile", "AND"},
                        {"lang", "English"},  {"country", "GB"},
                        {"version", "1.2.0"}, {"key", requestKey("ann", kSalt, "", "wsMain")}};
  auto served = c.Post("/webservice52.asmx/wsMain", encodeForm(signedMain),
                       "application/x-www-form-urlencoded");
  ASSERT_TRUE(health && ready && served);
  EXPECT_EQ(health->status, 200) << "the process is up";
  EXPECT_EQ(ready->status, 503);
  EXPECT_EQ(served->status, 503) << served->body;
  std::string text = metricsOf(p);
  EXPECT_EQ(metric(text, R"(varnok_requests_total{endpoint="wsMain",status="503",errcode="6"})"), 1)
      << text;
  front.stop();
}

// Thousands of connections that send nothing and a hundred that send a header byte by byte cost
// the server nothing but memory: a player's request is still answered at once.
TEST_F(HttpFront, AConnectionStormLeavesRoomForThePlayers) {
  raiseOpenFileLimit();
  constexpr int kIdle = 2000, kSlow = 100;
  if (openFileLimit() < 2 * (kIdle + kSlow) + 200)
    GTEST_SKIP() << "the open file limit is too low: " << openFileLimit();
  std::vector<RawConnection> idle, slow;
  // Spread over a few addresses, each under the default cap per address.
  for (int i = 0; i < kIdle; ++i) idle.emplace_back("127.0.1." + std::to_string(1 + i % 16), port);
  for (int i = 0; i < kSlow; ++i) slow.emplace_back("127.0.2." + std::to_string(1 + i % 4), port);
  for (const RawConnection& c : idle) ASSERT_TRUE(c.connected());
  std::atomic<bool> storming{true};
  std::thread slowloris([&] {
    const std::string header =
        "POST /webservice52.asmx/wsMain HTTP/1.1\r\nHost: varnok\r\nUser-Agent: a-very-slow-client";
    for (std::size_t at = 0; storming && at < header.size(); ++at) {
      for (RawConnection& c : slow) c.send(header.substr(at, 1));
      std::this_thread::sleep_for(milliseconds(20));
    }
  });
  std::this_thread::sleep_for(milliseconds(200));  // the slow ones are well into their headers

  client->set_connection_timeout(2, 0);
  client->set_read_timeout(2, 0);  // the bound on the answer
  EXPECT_EQ(post("probe", "wsMain").status, 200);
  std::string text = metricsOf(port);
  storming = false;
  slowloris.join();
  EXPECT_GE(metric(text, "varnok_open_connections"), kIdle + kSlow)
      << "the storm was held, not refused";
  EXPECT_EQ(metric(text, R"(varnok_refused_connections_total{reason="address_cap"})"), 0) << text;
}

TEST_F(HttpFront, ClosesIdleSlowAndFinishedConnectionsAtTheirDeadlines) {
  HttpLimits limits;
  limits.requestDeadline = limits.idleDeadline = limits.writeDeadline = milliseconds(300);
  auto limited = startLimited(limits);
  RawConnection silent("127.0.0.1", limitedPort), kept("127.0.0.1", limitedPort);
  kept.send("GET /healthz HTTP/1.1\r\nHost: t\r\n\r\n");
  bool keptClosed = false;
  EXPECT_EQ(firstStatus(kept.receive(milliseconds(2000), &keptClosed)), 200);
  EXPECT_TRUE(keptClosed) << "a connection kept alive is closed once idle";
  bool silentClosed = false;
  silent.receive(milliseconds(2000), &silentClosed);
  EXPECT_TRUE(silentClosed) << "a connection that never sends is closed";
  // One header byte every 50 ms would take 10 s for this header; the server closes it long before.
  std::string header = "GET /healthz HTTP/1.1\r\nHost: t\r\nX: " + std::string(200, 'x');
  bool slowClosed = false;
  RawConnection slow("127.0.0.1", limitedPort);
  for (std::size_t at = 0; at < header.size() && !slowClosed; ++at) {
    slow.send(header.substr(at, 1));
    slow.receive(milliseconds(50), &slowClosed);
  }
  EXPECT_TRUE(slowClosed) << "a request that trickles in is cut off at its deadline";

  // A client that asks and asks but never reads: once the socket buffers are full, the reply in
  // hand must be taken within the write deadline.
  RawConnection deaf("127.0.0.1", limitedPort);
  timeval sendWait{2, 0};
  ::setsockopt(deaf.fd(), SOL_SOCKET, SO_SNDTIMEO, &sendWait, sizeof sendWait);
  constexpr int kAsked = 12000;  // some 20 MB of replies, more than the loopback buffers hold
  std::string requests;
  for (int i = 0; i < kAsked; ++i) requests += "GET /metrics HTTP/1.1\r\nHost: t\r\n\r\n";
  double timedOut = metric(metricsOf(limitedPort), "varnok_timed_out_connections_total");
  deaf.send(requests);
  auto giveUp = Clock::now() + std::chrono::seconds(5);
  while (metric(metricsOf(limitedPort), "varnok_timed_out_connections_total") == timedOut &&
         Clock::now() < giveUp)
    std::this_thread::sleep_for(milliseconds(50));
  bool deafClosed = false;
  std::string heard = deaf.receive(milliseconds(3000), &deafClosed);
  int replies = 0;
  for (std::size_t at = heard.find("HTTP/1.1 200"); at != std::string::npos;
       at = heard.find("HTTP/1.1 200", at + 1))
    ++replies;
  EXPECT_TRUE(deafClosed);
  EXPECT_LT(replies, kAsked) << "the server gave up on the client that did not read";
  EXPECT_GE(metric(metricsOf(limitedPort), "varnok_timed_out_connections_total"), 4);
}

TEST_F(HttpFront, RefusesConnectionsOverItsCapsClearly) {
  HttpLimits limits;
  limits.maxConnections = 4;
  limits.maxConnectionsPerAddress = 2;
  auto limited = startLimited(limits);
  std::vector<RawConnection> held;
  held.emplace_back("127.0.0.1", limitedPort);
  held.emplace_back("127.0.0.1", limitedPort);
  RawConnection third("127.0.0.1", limitedPort);
  bool closed = false;
  std::string answer = third.receive(milliseconds(2000), &closed);
  EXPECT_EQ(firstStatus(answer), 503) << answer;
  EXPECT_NE(answer.find("Too many connections from your address"), std::string::npos) << answer;
  EXPECT_TRUE(closed);

  held.emplace_back("127.0.0.2", limitedPort);
  held.emplace_back("127.0.0.3", limitedPort);
  RawConnection fifth("127.0.0.4", limitedPort);
  EXPECT_EQ(fifth.receive(milliseconds(2000), &closed), "")
      << "over the total cap: closed without a word";
  EXPECT_TRUE(closed);

  held.clear();  // their places are free again, once the server has seen them close
  int status = 0;
  std::string text;
  // Tries that come before the server has seen all the closes are refused by one cap or the other.
  // The metrics are read from the try that got in (a further connection could come while that
  // one still holds its place): every refusal before it is counted there.
  int overAddress = 0, overTotal = 0;
  for (int attempt = 0; attempt < 40 && status != 200; ++attempt) {
    text = exchange(limitedPort, "GET /metrics HTTP/1.1\r\nHost: t\r\nConnection: close\r\n\r\n");
    status = firstStatus(text);
    if (status == 200) break;
    ++(status == 503 ? overAddress : overTotal);
    std::this_thread::sleep_for(milliseconds(50));
  }
  EXPECT_EQ(status, 200);
  EXPECT_EQ(metric(text, R"(varnok_refused_connections_total{reason="address_cap"})"),
            1 + overAddress)
      << text;
  EXPECT_EQ(metric(text, R"(varnok_refused_connections_total{reason="total_cap"})"), 1 + overTotal)
      << text;
}

TEST_F(HttpFront, ASecondServerOnAPortInUseFailsUnlessBothAskToShareIt) {
  GameServer second(*dispatcher, 1);
  EXPECT_EQ(second.bind("127.0.0.1", port), -1);
  EXPECT_TRUE(second.portInUse());

  HttpLimits sharing;
  sharing.reusePort = true;
  GameServer one(*dispatcher, 1, sharing), other(*dispatcher, 1, sharing);
  int shared = one.bind("127.0.0.1", 0);
  ASSERT_GT(shared, 0);
  EXPECT_EQ(other.bind("127.0.0.1", shared), shared);

  std::filesystem::path config = dir / "server.conf";
  std::ofstream(config) << "request_salt = " << kSalt << "\n";
  auto [status, output] = runServerProcess(
      {"--config", config.string(), "--db", database.location(), "--port", std::to_string(port)});
  EXPECT_EQ(status, 2) << output;
  EXPECT_NE(output.find("port " + std::to_string(port) + " is in use"), std::string::npos)
      << output;
}

}  // namespace varnok::servertest
