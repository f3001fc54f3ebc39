// The game server's HTTP stack without the game: cpp-httplib with the game server's settings,
// answering every POST to an endpoint with the same bytes. The ceiling of that HTTP layer.
#pragma once

#include <string>
#include <thread>

#include <httplib.h>

namespace varnok::serverbench {

class StaticReplyServer {
 public:
  StaticReplyServer(std::string body, int threads);
  ~StaticReplyServer();
  StaticReplyServer(const StaticReplyServer&) = delete;
  StaticReplyServer& operator=(const StaticReplyServer&) = delete;

  int port() const { return port_; }

 private:
  std::string body_;
  httplib::Server http_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace varnok::serverbench
