// What the game's HTTP client does alike over libcurl (HttpClient.cpp) and the browser's fetch
// (web/FetchHttpClient.cpp): the time-out setting and a post that cannot even start.
#include <cmath>

#include "platform/base/DebugLog.hpp"
#include "platform/net/HttpClient.hpp"

namespace varnok {

void HttpClient::setTimeoutSeconds(double seconds) {
  timeoutSeconds_ = std::isfinite(seconds) && seconds > 0 ? seconds : kDefaultTimeoutSeconds;
}

// Ends at once as a failed post, with the reason logged by URL only.
std::shared_ptr<HttpExchange> HttpClient::refused(const std::string& url, const std::string& why) {
  debugLog("post to " + url + " not started: " + why);
  auto exchange = std::make_shared<HttpExchange>();
  exchange->result_.error = why;
  exchange->done_ = true;
  return exchange;
}

}  // namespace varnok
