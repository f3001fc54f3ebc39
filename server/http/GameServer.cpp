// The listening side: binds without SO_REUSEPORT unless asked (a second server on a port in use
// must fail, not split the players), accepts against the connection caps and hands each admitted
// connection to an HttpSession on the next event loop in turn. Each loop is one thread with an
// io_context of its own, so a connection's reading, handling and writing never change threads.
// Accepting has a loop of its own: behind a busy loop's requests, 1,000 players connecting at
// once would wait a second for the last of them to be taken from the backlog.
#include "http/GameServer.hpp"

#include <atomic>
#include <thread>
#include <vector>

#include <sys/socket.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include "ServerLog.hpp"
#include "http/ConnectionLedger.hpp"
#include "http/HttpMetrics.hpp"
#include "http/HttpSession.hpp"

namespace varnok::server {
namespace {

namespace net = boost::asio;
using boost::system::error_code;
using net::ip::tcp;

// After a failed accept (out of file descriptors) the acceptor waits a little instead of spinning.
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);

}  // namespace

// One thread's event loop; the guard keeps run() going while it has no connection.
struct EventLoop {
  net::io_context io{1};
  net::executor_work_guard<net::io_context::executor_type> guard = net::make_work_guard(io);
};

struct GameServer::Core {
  Core(Dispatcher& dispatcher, int threads, HttpLimits limits, AccessLog* accessLog,
       const StaticFiles* webRoot)
      : limits(limits),
        ledger(limits.maxConnections, limits.maxConnectionsPerAddress),
        loops(makeLoops(threads + 1)),
        front{this->limits, dispatcher, ledger, metrics, accessLog, webRoot} {}

  static std::vector<std::unique_ptr<EventLoop>> makeLoops(int threads);
  std::optional<tcp::endpoint> resolve(const std::string& host, int port);
  int bind(const std::string& host, int port);
  bool serve();
  void accept();
  void onAccept(error_code ec, tcp::socket socket);

  net::io_context& acceptLoop() { return loops.front()->io; }
  net::io_context& nextLoop() { return loops[1 + nextLoopIndex++ % (loops.size() - 1)]->io; }
  void stopLoops();

  // Sessions live in the loops' io_contexts and use the ledger and metrics until those are
  // destroyed; the acceptor and its timer belong to the first loop, which serves no connection:
  // keep this order.
  const HttpLimits limits;
  HttpMetrics metrics;
  ConnectionLedger ledger;
  std::vector<std::unique_ptr<EventLoop>> loops;
  std::size_t nextLoopIndex = 0;  // only the accepting loop's thread touches it
  tcp::acceptor acceptor{acceptLoop()};
  net::steady_timer acceptRetry{acceptLoop()};
  FrontEnd front;
  bool portInUse = false;
  bool acceptFailing = false;
  std::atomic<bool> serving{false}, serveEnded{false};
  std::thread thread;
};

std::vector<std::unique_ptr<EventLoop>> GameServer::Core::makeLoops(int threads) {
  std::vector<std::unique_ptr<EventLoop>> made;
  for (int i = 0; i < std::max(2, threads); ++i) made.push_back(std::make_unique<EventLoop>());
  return made;
}

void GameServer::Core::stopLoops() {
  for (auto& loop : loops) loop->io.stop();
}

std::optional<tcp::endpoint> GameServer::Core::resolve(const std::string& host, int port) {
  error_code ec;
  net::ip::address address = net::ip::make_address(host, ec);
  if (!ec) return tcp::endpoint(address, static_cast<unsigned short>(port));
  tcp::resolver resolver(acceptLoop());
  auto found = resolver.resolve(host, std::to_string(port), ec);
  if (ec || found.empty()) {
    serverLog("cannot resolve " + host + ": " + ec.message());
    return std::nullopt;
  }
  return found.begin()->endpoint();
}

int GameServer::Core::bind(const std::string& host, int port) {
  portInUse = false;
  std::optional<tcp::endpoint> where = resolve(host, port);
  if (!where) return -1;
  error_code ec;
  acceptor.open(where->protocol(), ec);
  // SO_REUSEADDR only lets a restarted server bind past the old one's TIME_WAIT connections; on
  // Linux it never lets two sockets listen on one port. SO_REUSEPORT would, so it waits to be
  // asked.
  if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec && limits.reusePort) {
    int on = 1;
    if (::setsockopt(acceptor.native_handle(), SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) != 0)
      ec = error_code(errno, boost::system::system_category());
  }
  if (!ec) acceptor.bind(*where, ec);
  if (!ec) acceptor.listen(net::socket_base::max_listen_connections, ec);  // SOMAXCONN
  if (ec) {
    portInUse = ec == net::error::address_in_use;
    error_code ignored;
    acceptor.close(ignored);
    return -1;
  }
  return acceptor.local_endpoint().port();
}

void GameServer::Core::accept() {
  acceptor.async_accept(
      nextLoop(), [this](error_code ec, tcp::socket socket) { onAccept(ec, std::move(socket)); });
}

void GameServer::Core::onAccept(error_code ec, tcp::socket socket) {
  if (ec == net::error::operation_aborted) return;
  if (ec) {
    if (!acceptFailing) serverLog("cannot accept connections: " + ec.message() + "; retrying");
    acceptFailing = true;
    acceptRetry.expires_after(kAcceptRetry);
    acceptRetry.async_wait([this](error_code waited) {
      if (!waited) accept();
    });
    return;
  }
  acceptFailing = false;
  error_code peerError;
  tcp::endpoint peer = socket.remote_endpoint(peerError);
  if (!peerError) {
    Admission admission = ledger.admit(peer.address());
    if (admission == Admission::overTotal) {
      metrics.connectionRefused(ConnectionRefusal::totalCap);
      socket.close(peerError);
    } else if (admission == Admission::overAddress) {
      metrics.connectionRefused(ConnectionRefusal::addressCap);
      // The 503 costs a socket for a moment; when the server is full it is not worth one.
      if (metrics.openConnections() >= limits.maxConnections) socket.close(peerError);
      else
        std::make_shared<HttpSession>(std::move(socket), front, peer.address(), false)
            ->refuseBusy();
    } else {
      std::make_shared<HttpSession>(std::move(socket), front, peer.address(), true)->start();
    }
  }
  accept();
}

bool GameServer::Core::serve() {
  if (!acceptor.is_open()) return false;
  accept();
  std::vector<std::thread> others;
  for (std::size_t i = 1; i < loops.size(); ++i)
    others.emplace_back([this, i] { loops[i]->io.run(); });
  serving = true;
  loops.front()->io.run();
  stopLoops();  // one loop ended: they all end (a request in hand is answered first)
  for (std::thread& t : others) t.join();
  return true;
}

GameServer::GameServer(Dispatcher& dispatcher, int threads, HttpLimits limits, AccessLog* accessLog,
                       const StaticFiles* webRoot)
    : core_(std::make_unique<Core>(dispatcher, threads, limits, accessLog, webRoot)) {}

GameServer::~GameServer() { stop(); }

int GameServer::bind(const std::string& host, int port) { return core_->bind(host, port); }

bool GameServer::portInUse() const { return core_->portInUse; }

bool GameServer::serve() { return core_->serve(); }

void GameServer::start() {
  core_->thread = std::thread([this] {
    core_->serve();
    core_->serveEnded = true;
  });
  while (!core_->serving && !core_->serveEnded)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void GameServer::stop() {
  core_->stopLoops();
  if (core_->thread.joinable() && core_->thread.get_id() != std::this_thread::get_id())
    core_->thread.join();
}

}  // namespace varnok::server
