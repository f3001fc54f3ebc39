// The game's link to its server inside the frame loop: the HTTP client polled once a frame
// (never waiting), and the awaitable through which a request sequence waits for its reply.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Task.hpp"
#include "platform/engine/World.hpp"
#include "platform/net/HttpClient.hpp"

namespace varnok {

class WSConnection : public WorldSystem {
 public:
  explicit WSConnection(World&) {}

  // The world's connection, made on first use.
  static WSConnection& of(World& world) { return world.system<WSConnection>(); }

  HttpClient& client() { return client_; }
  void onInput(World&) override {
    if (!driverPolls_) client_.poll();
  }

  // For drivers of simulated time (the headless runner, tests): lets every request under way
  // end, by reply or by its time-out, so that the next frame handles the outcome.
  void waitForReplies() { client_.waitForAll(); }
  // Frames leave the network alone and replies come only through waitForReplies, so a driver
  // decides in which frame each reply is handled.
  void setDriverPolls(bool driverPolls) { driverPolls_ = driverPolls; }
  size_t inFlight() const { return client_.inFlight(); }

 private:
  HttpClient client_;
  bool driverPolls_ = false;
};

// `co_await` on a post suspends the sequence until its exchange has ended and gives its result.
// Dropping the awaiting sequence (its component gone) abandons the transfer.
class PostAwaiter {
 public:
  explicit PostAwaiter(std::shared_ptr<HttpExchange> exchange) : exchange_(std::move(exchange)) {}

  bool await_ready() const noexcept { return exchange_->done(); }
  void await_suspend(coro::coroutine_handle<> h) {
    WaitAwaiter until = waitUntil([exchange = exchange_] { return exchange->done(); });
    detail::suspendCurrentSequence(h, std::move(until.condition));
  }
  HttpResult await_resume() const { return exchange_->result(); }

 private:
  std::shared_ptr<HttpExchange> exchange_;
};

}  // namespace varnok
