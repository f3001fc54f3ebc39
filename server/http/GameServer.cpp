// cpp-httplib wiring. TCP_NODELAY is on (without it every reply waits ~40 ms for the delayed
// ACK), bodies are bounded, and only the one path is served.
#include "http/GameServer.hpp"

#include <chrono>

#include <httplib.h>

namespace varnok::server {
namespace {

// Binds a port, takes POSTs on a single route and hands the captured endpoint name and the body to
// the Dispatcher, whose Reply becomes the response. bind() has to succeed before serve() or
// start(), because both listen on the socket it opened. stop() ends the listening and joins the
// thread that start() made.
constexpr const char* kJson = "application/json; charset=utf-8";

}  // namespace

GameServer::GameServer(Dispatcher& dispatcher, int threads)
    : dispatcher_(dispatcher), http_(std::make_unique<httplib::Server>()) {
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  http_->set_tcp_nodelay(true);
  http_->set_payload_max_length(kMaxBodyBytes);
  http_->set_keep_alive_max_count(1000);
  http_->set_keep_alive_timeout(2);
  http_->set_read_timeout(10);
  http_->set_write_timeout(10);
  // Only 1 to 40 ASCII letters match, so a name with a digit or a further slash never reaches the
  // dispatcher.
  http_->Post(R"(/webservice52\.asmx/([A-Za-z]{1,40}))", [this](const httplib::Request& req, httplib::Response& res) {
    Reply reply = dispatcher_.handle(req.matches[1].str(), req.body);
    res.status = reply.status;
    res.set_content(reply.body, kJson);
  });
}

GameServer::~GameServer() { stop(); }

int GameServer::bind(const std::string& host, int port) {
  if (port == 0) return http_->bind_to_any_port(host);
  return http_->bind_to_port(host, port) ? port : -1;
}

bool GameServer::serve() { return http_->listen_after_bind(); }

void GameServer::start() {
  serveEnded_ = false;
  thread_ = std::thread([this] {
    serve();
    // Releases the wait in start() when listening fails at once; is_running() alone would then
    // keep it looping forever.
    serveEnded_ = true;
  });
  while (!http_->is_running() && !serveEnded_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void GameServer::stop() {
  // Must come before the join, which would otherwise wait on a thread that is still listening.
  if (http_) http_->stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace varnok::server
