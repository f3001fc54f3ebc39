// The multi-interface client: one multi handle, one easy handle per post, and a result written
// once when curl reports the transfer done. Failures are logged by URL only, never by their fields.
#include "platform/net/HttpClient.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <curl/curl.h>

#include "platform/base/DebugLog.hpp"

namespace varnok {

namespace {

void initialiseCurlOnce() {
  static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (code != CURLE_OK)
    throw std::runtime_error(std::string("curl cannot start: ") + curl_easy_strerror(code));
}

}  // namespace

struct HttpClient::Transfer {
  CURL* easy = nullptr;
  std::string url;
  std::string body;
  std::string received;
  char errorText[CURL_ERROR_SIZE] = {};
  bool tooLarge = false;
  std::shared_ptr<HttpExchange> exchange;

  // A reply that declares no length is cut off here, as soon as it outgrows the cap; answering
  // less than was given makes curl end the transfer.
  static size_t appendBody(char* data, size_t size, size_t count, void* self) {
    Transfer& t = *static_cast<Transfer*>(self);
    size_t bytes = size * count;
    if (t.received.size() + bytes > kMaxReplyBytes) {
      t.tooLarge = true;
      return 0;
    }
    t.received.append(data, bytes);
    return bytes;
  }
};

HttpClient::HttpClient() {
  initialiseCurlOnce();
  multi_ = curl_multi_init();
  if (!multi_) throw std::runtime_error("curl cannot make a multi handle");
}

HttpClient::~HttpClient() {
  for (auto& t : transfers_) {
    curl_multi_remove_handle(multi_, t->easy);
    curl_easy_cleanup(t->easy);
  }
  curl_multi_cleanup(multi_);
}

std::shared_ptr<HttpExchange> HttpClient::postForm(const std::string& url, std::string body) {
  CURL* easy = curl_easy_init();
  if (!easy) return refused(url, "curl cannot make a transfer");
  auto transfer = std::make_unique<Transfer>();
  transfer->easy = easy;
  transfer->url = url;
  transfer->body = std::move(body);
  transfer->exchange = std::make_shared<HttpExchange>();
  curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_POST, 1L);
  // Given this way, curl sends the body as application/x-www-form-urlencoded.
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.c_str());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                   static_cast<curl_off_t>(transfer->body.size()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                   static_cast<long>(std::lround(timeoutSeconds_ * 1000)));
  // A reply that declares a length beyond the cap is refused before its body is read.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::appendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  if (CURLMcode added = curl_multi_add_handle(multi_, easy); added != CURLM_OK) {
    curl_easy_cleanup(easy);
    return refused(url, std::string("curl cannot start a transfer: ") + curl_multi_strerror(added));
  }
  std::shared_ptr<HttpExchange> exchange = transfer->exchange;
  transfers_.push_back(std::move(transfer));
  return exchange;
}

// A transfer nobody waits for any more (its screen was left) is stopped, not finished.
void HttpClient::dropAbandoned() {
  std::erase_if(transfers_, [this](const std::unique_ptr<Transfer>& t) {
    if (t->exchange.use_count() > 1) return false;
    curl_multi_remove_handle(multi_, t->easy);
    curl_easy_cleanup(t->easy);
    return true;
  });
}

void HttpClient::finish(void* easy, int code) {
  auto it = std::find_if(transfers_.begin(), transfers_.end(),
                         [easy](const std::unique_ptr<Transfer>& t) { return t->easy == easy; });
  if (it == transfers_.end()) return;
  Transfer& t = **it;
  HttpResult& result = t.exchange->result_;
  result.reachedServer = code == CURLE_OK;
  result.timedOut = code == CURLE_OPERATION_TIMEDOUT;
  if (result.reachedServer) {
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &result.status);
    result.body = std::move(t.received);
  } else {
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
      result.error = "the reply is larger than " + std::to_string(kMaxReplyBytes) + " bytes";
    else
      result.error = t.errorText[0] ? t.errorText : curl_easy_strerror(static_cast<CURLcode>(code));
    debugLog("post to " + t.url + " failed: " + result.error);
  }
  t.exchange->done_ = true;
  curl_multi_remove_handle(multi_, t.easy);
  curl_easy_cleanup(t.easy);
  transfers_.erase(it);
}

void HttpClient::poll() {
  dropAbandoned();
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(multi_, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
  }
}

void HttpClient::waitForAll() {
  poll();
  while (!transfers_.empty()) {
    curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
    poll();
  }
}

size_t HttpClient::inFlight() const {
  return static_cast<size_t>(std::count_if(
      transfers_.begin(), transfers_.end(),
      [](const std::unique_ptr<Transfer>& t) { return t->exchange.use_count() > 1; }));
}

}  // namespace varnok
