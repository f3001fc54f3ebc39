// A game server stand-in on 127.0.0.1 that breaks the way real networks and servers break:
// refused connections, resets in the middle of a body, silence, errors and unusable bodies.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace varnok::testsupport {

enum class Fault {
  none,                // the endpoint's healthy reply
  refuse,              // nothing listens on the port yet: connections are refused
  resetMidBody,        // the headers and half the healthy body, then a reset connection
  stall,               // the request is read and never answered
  status500,           // an HTTP 500
  truncatedJson,       // the first half of the healthy body, as a whole reply of that length
  hugeDeclaredBody,    // a 10 MB body whose length the headers give
  hugeUndeclaredBody,  // a 10 MB body that ends when the connection closes
  wrongTypes,  // the healthy body with every number given as a text and every text as a number
};

const char* faultName(Fault fault);

class FaultServer {
 public:
  static constexpr size_t kHugeBodyBytes = 10 * 1024 * 1024;

  // Answers POST <path>/<endpoint> from `healthyReplies` (endpoint to JSON body; 404 for others),
  // spoiled by `fault`. The port is bound at once, so uri() holds from the start.
  explicit FaultServer(std::map<std::string, std::string> healthyReplies,
                       Fault fault = Fault::none);
  ~FaultServer();
  FaultServer(const FaultServer&) = delete;
  FaultServer& operator=(const FaultServer&) = delete;

  std::string uri() const;

  // Every request from now on meets `fault`. Refusing is possible only until the first
  // connection was taken: a listening port cannot go back to refusing without being given up.
  void setFault(Fault fault);

  // The endpoints posted to, in order of arrival.
  std::vector<std::string> posts() const;

 private:
  void startListening();
  void acceptLoop();
  void serve(int connection);
  void answer(int connection, const std::string& endpoint);

  int socket_ = -1;
  int port_ = 0;
  bool listening_ = false;
  std::map<std::string, std::string> healthy_;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  Fault fault_;
  std::vector<std::string> posts_;
  std::vector<std::thread> connections_;
};

}  // namespace varnok::testsupport
