// The counters of the HTTP front end, shown at GET /metrics in Prometheus' text format: requests
// by endpoint, status and errCode, a latency histogram, open, refused and timed-out connections.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>

namespace varnok::server {

// Why a connection was turned away at accept.
enum class ConnectionRefusal { totalCap, addressCap };

class HttpMetrics {
 public:
  // A request that reached the Dispatcher. endpoint is a known endpoint's name or "unknown";
  // errCode comes from the reply (errCodeOf).
  void countRequest(std::string_view endpoint, int status, std::string_view errCode,
                    std::chrono::steady_clock::duration latency);
  // A request refused by the HTTP layer itself (400, 404, 405, 413, 431).
  void countRejected(int status);
  void connectionOpened() { ++open_; }
  void connectionClosed() { --open_; }
  void connectionRefused(ConnectionRefusal why);
  void connectionTimedOut() { ++timedOut_; }

  std::int64_t openConnections() const { return open_.load(); }
  std::string prometheusText() const;

 private:
  static constexpr std::array<double, 12> kBucketSeconds{0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                         0.05,   0.1,   0.25,   0.5,   1,    2.5};

  mutable std::mutex mutex_;
  // By endpoint, status and errCode: short strings, kept without a heap allocation per request.
  using RequestKey = std::tuple<std::string, int, std::string>;
  std::map<RequestKey, std::uint64_t> requests_;
  std::map<int, std::uint64_t> rejected_;
  std::array<std::uint64_t, kBucketSeconds.size()> buckets_{};  // not cumulative; summed when shown
  std::uint64_t latencyCount_ = 0;
  double latencySum_ = 0;

  std::atomic<std::int64_t> open_{0};
  std::atomic<std::uint64_t> refusedTotalCap_{0}, refusedAddressCap_{0}, timedOut_{0};
};

// The errCode of a reply envelope ("none" for a success, "" when the body is no envelope). The
// envelope's keys are written sorted, so "error" comes last and a success ends with "error":{}.
std::string_view errCodeOf(std::string_view replyBody);

}  // namespace varnok::server
