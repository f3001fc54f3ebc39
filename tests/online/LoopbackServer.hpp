// A real HTTP server on 127.0.0.1 for the online tests: it records every post with its form
// fields in order and answers each endpoint with the reply the test gave it, or stalls.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include "platform/net/FormEncoding.hpp"

namespace varnok::onlinetest {

struct ReceivedPost {
  std::string endpoint;
  std::string body;
  FormFields fields;

  // The value of the first field of that name, or "<none>".
  std::string field(const std::string& name) const {
    for (const auto& [n, v] : fields)
      if (n == name) return v;
    return "<none>";
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& f : fields) out.push_back(f.first);
    return out;
  }
};

struct CannedReply {
  int status = 200;
  std::string body;
  bool stall = false;  // holds the answer until the test ends (or releases it)
};

class LoopbackServer {
 public:
  LoopbackServer() {
    server_.set_tcp_nodelay(true);
    server_.Post(R"(/webservice52\.asmx/(\w+))",
                 [this](const httplib::Request& req, httplib::Response& res) {
                   answer(req.matches[1].str(), req, res);
                 });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    releaseStalls();
    server_.stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string uri() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/webservice52.asmx/";
  }

  // The standing answer of an endpoint; queued answers (once) are given first, in order.
  void reply(const std::string& endpoint, CannedReply r) {
    std::lock_guard lock(mutex_);
    standing_[endpoint] = std::move(r);
  }
  void replyOnce(const std::string& endpoint, CannedReply r) {
    std::lock_guard lock(mutex_);
    queued_[endpoint].push_back(std::move(r));
  }
  void replyJson(const std::string& endpoint, const std::string& body) {
    reply(endpoint, {200, body, false});
  }

  std::vector<ReceivedPost> posts() const {
    std::lock_guard lock(mutex_);
    return posts_;
  }
  std::vector<ReceivedPost> postsTo(const std::string& endpoint) const {
    std::vector<ReceivedPost> out;
    for (const ReceivedPost& p : posts())
      if (p.endpoint == endpoint) out.push_back(p);
    return out;
  }

  void releaseStalls() {
    std::lock_guard lock(mutex_);
    released_ = true;
    wake_.notify_all();
  }

  // An address where nothing listens: connections to it are refused at once.
  static std::string refusedUri() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/webservice52.asmx/";
  }

 private:
  void answer(const std::string& endpoint, const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    posts_.push_back({endpoint, req.body, decodeForm(req.body).value_or(FormFields{})});
    CannedReply r{404, "", false};
    if (auto q = queued_.find(endpoint); q != queued_.end() && !q->second.empty()) {
      r = q->second.front();
      q->second.pop_front();
    } else if (auto s = standing_.find(endpoint); s != standing_.end()) {
      r = s->second;
    }
    if (r.stall) wake_.wait_for(lock, std::chrono::seconds(30), [this] { return released_; });
    res.status = r.status;
    res.set_content(r.body, "application/json; charset=utf-8");
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool released_ = false;
  std::map<std::string, CannedReply> standing_;
  std::map<std::string, std::deque<CannedReply>> queued_;
  std::vector<ReceivedPost> posts_;
};

}  // namespace varnok::onlinetest
