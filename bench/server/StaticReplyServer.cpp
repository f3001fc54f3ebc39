// The settings are those of server/http/GameServer.cpp (a fixed pool, TCP_NODELAY, keep-alive of
// 1,000 requests or 2 s), so that the difference to the game server is the game alone.
#include "StaticReplyServer.hpp"

#include <chrono>

namespace varnok::serverbench {

StaticReplyServer::StaticReplyServer(std::string body, int threads) : body_(std::move(body)) {
  http_.new_task_queue = [threads] {
    return new httplib::ThreadPool(static_cast<std::size_t>(threads));
  };
  http_.set_tcp_nodelay(true);
  http_.set_keep_alive_max_count(1000);
  http_.set_keep_alive_timeout(2);
  http_.Post(R"(/webservice52\.asmx/([A-Za-z]{1,40}))",
             [this](const httplib::Request&, httplib::Response& res) {
               res.set_content(body_, "application/json; charset=utf-8");
             });
  port_ = http_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { http_.listen_after_bind(); });
  while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

StaticReplyServer::~StaticReplyServer() {
  http_.stop();
  thread_.join();
}

}  // namespace varnok::serverbench
