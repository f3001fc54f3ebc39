// The HTTP front of the game server: POST /webservice52.asmx/<endpoint> with a form body, JSON
// replies, plus /healthz, /readyz and /metrics, and the browser page when it has one. Tests run it
// in-process.
//
// Connections wait in `threads` Asio event loops, one thread each, and cost nothing while idle;
// only a whole, parsed request reaches the Dispatcher, on the loop that read it, and nothing ever
// waits on a client: what the socket does not take at once the loop writes later. Every wait has
// a deadline and the connections are capped, so idle or slow clients cannot take the server from
// the others.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "frame/Dispatcher.hpp"
#include "http/AccessLog.hpp"
#include "http/StaticFiles.hpp"

namespace varnok::server {

// What one server admits; the defaults are those of the settings server_max_connections,
// server_max_connections_per_address and server_reuse_port (server/README.md).
struct HttpLimits {
  // Open connections in all; one more is accepted and closed at once.
  int maxConnections = 10000;
  // Open connections from one client address; one more gets a 503 and is closed.
  int maxConnectionsPerAddress = 256;
  // Lets several processes listen on one port (SO_REUSEPORT). Off: binding a port in use fails.
  bool reusePort = false;
  // The deadlines, here and nowhere else (tests shorten them). A request's header and body must
  // arrive whole within requestDeadline of its first byte; a connection that sends no byte of a
  // request for idleDeadline is closed (a new one, or one kept alive); a reply must be taken by
  // the client within writeDeadline.
  std::chrono::milliseconds requestDeadline{5000};
  std::chrono::milliseconds idleDeadline{5000};
  std::chrono::milliseconds writeDeadline{5000};
};

class GameServer {
 public:
  static constexpr std::size_t kMaxBodyBytes = 16 * 1024;
  static constexpr std::size_t kMaxHeaderBytes = 8 * 1024;
  // threads: the event loops, each a thread that reads, handles and answers its connections'
  // requests (the storage opens as many database connections).
  // accessLog, when given, gets a line for every answered request and must outlive the server;
  // webRoot, when given, answers GET and HEAD of every other path with its files (the browser
  // page).
  GameServer(Dispatcher& dispatcher, int threads, HttpLimits limits = {},
             AccessLog* accessLog = nullptr, const StaticFiles* webRoot = nullptr);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Binds the address and listens; port 0 picks a free one. Returns the port, or -1 when it
  // cannot bind (portInUse() then tells whether another socket holds the port).
  int bind(const std::string& host, int port);
  bool portInUse() const;
  // Serves until stop(); returns false when serving failed (nothing bound). Serves once.
  bool serve();
  // serve() on a thread of its own, returning once the server accepts connections.
  void start();
  // Stops serving; may be called from any thread, also while serve() runs on another.
  void stop();

 private:
  struct Core;
  std::unique_ptr<Core> core_;
};

}  // namespace varnok::server
