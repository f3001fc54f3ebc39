// HttpClient in the browser, on emscripten's fetch (an XMLHttpRequest per post): the browser
// moves the transfers on between frames and its callbacks only note how each ended; poll() then
// completes them in the frame, as the libcurl multi backend does. The same rules as there: the
// total time-out (it ends the post as a timed-out failure), the reply-size cap (a reply that
// declares or outgrows it is abandoned as a failure), abandoned posts stopped, failures logged
// by URL only.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/base/DebugLog.hpp"
#include "platform/net/HttpClient.hpp"

namespace varnok {

struct HttpClient::Transfer {
  emscripten_fetch_t* fetch = nullptr;
  std::string url;
  std::string body;
  double startedMs = 0;
  double timeoutMs = 0;
  bool ended = false;     // a callback said the XHR is over
  bool tooLarge = false;  // progress went past the cap
  std::shared_ptr<HttpExchange> exchange;

  static Transfer* of(emscripten_fetch_t* fetch) { return static_cast<Transfer*>(fetch->userData); }
  static void onEnded(emscripten_fetch_t* fetch) {
    if (Transfer* t = of(fetch)) t->ended = true;
  }
  static void onProgress(emscripten_fetch_t* fetch) {
    Transfer* t = of(fetch);
    if (t && (fetch->totalBytes > kMaxReplyBytes ||
              fetch->dataOffset + fetch->numBytes > kMaxReplyBytes))
      t->tooLarge = true;
  }
  // Stops the XHR; its callbacks no longer reach this transfer.
  void close() {
    if (!fetch) return;
    fetch->userData = nullptr;
    emscripten_fetch_close(fetch);
    fetch = nullptr;
  }
};

namespace {
const char* const kFormHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  for (auto& t : transfers_) t->close();
}

std::shared_ptr<HttpExchange> HttpClient::postForm(const std::string& url, std::string body) {
  auto transfer = std::make_unique<Transfer>();
  transfer->url = url;
  transfer->body = std::move(body);
  transfer->exchange = std::make_shared<HttpExchange>();
  transfer->timeoutMs = std::round(timeoutSeconds_ * 1000);
  transfer->startedMs = emscripten_get_now();

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "POST");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.requestHeaders = kFormHeaders;
  attr.requestData = transfer->body.data();
  attr.requestDataSize = transfer->body.size();
  attr.timeoutMSecs = static_cast<uint32_t>(transfer->timeoutMs);
  attr.userData = transfer.get();
  attr.onsuccess = &Transfer::onEnded;
  attr.onerror = &Transfer::onEnded;
  attr.onprogress = &Transfer::onProgress;
  transfer->fetch = emscripten_fetch(&attr, transfer->url.c_str());
  if (!transfer->fetch) return refused(url, "the browser cannot start a request");
  std::shared_ptr<HttpExchange> exchange = transfer->exchange;
  transfers_.push_back(std::move(transfer));
  return exchange;
}

// A transfer nobody waits for any more (its screen was left) is stopped, not finished.
void HttpClient::dropAbandoned() {
  std::erase_if(transfers_, [](const std::unique_ptr<Transfer>& t) {
    if (t->exchange.use_count() > 1) return false;
    t->close();
    return true;
  });
}

void HttpClient::poll() {
  dropAbandoned();
  double now = emscripten_get_now();
  std::erase_if(transfers_, [now](const std::unique_ptr<Transfer>& t) {
    bool timedOut = now - t->startedMs >= t->timeoutMs;
    if (!t->ended && !t->tooLarge && !timedOut) return false;
    HttpResult& result = t->exchange->result_;
    emscripten_fetch_t* f = t->fetch;
    // An HTTP status means the server answered (any status, as with curl); 0 is a failure on
    // the way: refused, unreachable, blocked by the browser, or the XHR's own time-out.
    if (t->tooLarge) {
      result.error = "the reply is larger than " + std::to_string(kMaxReplyBytes) + " bytes";
    } else if (t->ended && f->status >= 100 && f->status < 600) {
      result.reachedServer = true;
      result.status = f->status;
      if (f->data && f->numBytes > 0) result.body.assign(f->data, static_cast<size_t>(f->numBytes));
    } else if (timedOut || (t->ended && now - t->startedMs >= t->timeoutMs - 1)) {
      result.timedOut = true;
      result.error = "Operation timed out after " +
                     std::to_string(static_cast<long>(now - t->startedMs)) + " milliseconds";
    } else {
      result.error = "Could not connect to the server";
    }
    if (!result.reachedServer) debugLog("post to " + t->url + " failed: " + result.error);
    t->close();
    t->exchange->done_ = true;
    return true;
  });
}

// Nothing in the browser may wait: the replies come between frames, so this is one poll. A driver
// of simulated time gives frames until inFlight() is 0.
void HttpClient::waitForAll() { poll(); }

size_t HttpClient::inFlight() const {
  return static_cast<size_t>(std::count_if(
      transfers_.begin(), transfers_.end(),
      [](const std::unique_ptr<Transfer>& t) { return t->exchange.use_count() > 1; }));
}

}  // namespace varnok
