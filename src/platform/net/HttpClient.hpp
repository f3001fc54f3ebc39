// Form posts to the game server over libcurl's multi interface: transfers run while the caller
// polls, so a frame never waits on the network, and every transfer ends by its total time-out.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace varnok {

// How a post ended. A transfer that reached the server has its status and body; one that
// did not (no connection, name lookup, refused, broken, timed out, a reply too large to take)
// has the reason instead.
struct HttpResult {
  bool reachedServer = false;
  bool timedOut = false;
  long status = 0;
  std::string body;
  std::string error;  // curl's reason when the transfer failed

  // A network failure or an HTTP status of 400 and above.
  bool failed() const { return !reachedServer || status >= 400; }
};

// One post, shared by the client and whoever waits for it. When the waiter lets go before the
// post has ended, the client abandons the transfer.
class HttpExchange {
 public:
  bool done() const { return done_; }
  const HttpResult& result() const { return result_; }

 private:
  friend class HttpClient;
  bool done_ = false;
  HttpResult result_;
};

class HttpClient {
 public:
  static constexpr double kDefaultTimeoutSeconds = 60;
  // The largest reply body taken. The biggest the game server sends (a board of a hundred rows)
  // is some tens of kilobytes; anything far beyond is a broken server, and taking it would hold
  // the frame loop and the memory. Such a transfer ends as a failure.
  static constexpr size_t kMaxReplyBytes = 1 << 20;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Total time a post may take, connection included; it then ends as a timed-out failure.
  void setTimeoutSeconds(double seconds);
  double timeoutSeconds() const { return timeoutSeconds_; }

  // Starts posting `body` as application/x-www-form-urlencoded; nothing is sent until polled.
  // A post curl cannot start comes back already ended, as a failure.
  std::shared_ptr<HttpExchange> postForm(const std::string& url, std::string body);

  // Moves every transfer on as far as it can go without waiting, and completes those that ended.
  void poll();
  // Polls until no transfer is left; each ends at the latest by its time-out.
  void waitForAll();
  // Transfers started and not yet ended (abandoned ones are not counted).
  size_t inFlight() const;

 private:
  struct Transfer;
  static std::shared_ptr<HttpExchange> refused(const std::string& url, const std::string& why);
  void dropAbandoned();
  void finish(void* easy, int code);

  void* multi_ = nullptr;
  double timeoutSeconds_ = kDefaultTimeoutSeconds;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace varnok
