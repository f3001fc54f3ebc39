// The HTTP front of the game server: POST /webservice52.asmx/<endpoint> with a form body, JSON
// replies, on cpp-httplib with a fixed pool of worker threads. Tests run it in-process.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "frame/Dispatcher.hpp"

namespace httplib {
class Server;
}

namespace varnok::server {

class GameServer {
 public:
  static constexpr std::size_t kMaxBodyBytes = 16 * 1024;

  GameServer(Dispatcher& dispatcher, int threads);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Binds the address; port 0 picks a free one. Returns the port, or -1 when it cannot bind.
  int bind(const std::string& host, int port);
  // Serves until stop(); returns false when serving failed.
  bool serve();
  // serve() on a thread of its own, returning once the server accepts connections.
  void start();
  void stop();

 private:
  Dispatcher& dispatcher_;
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  std::atomic<bool> serveEnded_{false};
};

}  // namespace varnok::server
