// Prometheus text exposition of the front end's counters. The label values are bounded: endpoint
// names come from the endpoint table (others are "unknown"), errCodes and statuses are the
// server's.
#include "http/HttpMetrics.hpp"

#include <cstdio>

namespace varnok::server {
namespace {

// The values go between the quotes unescaped, so none may hold a quote, a backslash or a newline;
// errCodeOf keeps to this by returning only digits, "none" or nothing.
std::string requestLabels(std::string_view endpoint, int status, std::string_view errCode) {
  std::string labels = "endpoint=\"";
  labels.append(endpoint);
  labels += "\",status=\"" + std::to_string(status) + "\",errcode=\"";
  labels.append(errCode);
  labels += '"';
  return labels;
}

// Six significant digits without trailing zeros: the bounds print as 0.0005, 1 or 2.5, while a
// large latency sum is rounded, 1234567 to 1.23457e+06.
std::string formatNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// For the histogram, name is the base name, without the _bucket, _sum or _count that its samples
// add.
void appendHeader(std::string& out, const char* name, const char* type, const char* help) {
  out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
}

}  // namespace

void HttpMetrics::countRequest(std::string_view endpoint, int status, std::string_view errCode,
                               std::chrono::steady_clock::duration latency) {
  double seconds = std::chrono::duration<double>(latency).count();
  // Built before the lock is taken, so copying the strings holds up no other loop.
  RequestKey key{std::string(endpoint), status, std::string(errCode)};
  std::lock_guard lock(mutex_);
  ++requests_[key];
  // Only the first bucket that fits is raised: 3 ms counts under 0.005 alone. A request over 2.5 s
  // fits none and shows only in latencyCount_.
  for (std::size_t i = 0; i < kBucketSeconds.size(); ++i)
    if (seconds <= kBucketSeconds[i]) {
      ++buckets_[i];
      break;
    }
  ++latencyCount_;
  latencySum_ += seconds;
}

void HttpMetrics::countRejected(int status) {
  std::lock_guard lock(mutex_);
  ++rejected_[status];
}

void HttpMetrics::connectionRefused(ConnectionRefusal why) {
  // These counters are atomics, so a refusal at accept never waits for the mutex.
  ++(why == ConnectionRefusal::totalCap ? refusedTotalCap_ : refusedAddressCap_);
}

std::string HttpMetrics::prometheusText() const {
  std::string out;
  // Held until the text is complete, so the buckets, sum and count belong to the same requests;
  // countRequest waits meanwhile. The atomics below are each read on their own.
  std::lock_guard lock(mutex_);
  appendHeader(out, "varnok_requests_total", "counter",
               "Requests answered by the game endpoints, by endpoint, HTTP status and errCode "
               "(none: success).");
  for (const auto& [key, count] : requests_) {
    const auto& [endpoint, status, errCode] = key;
    out += "varnok_requests_total{" + requestLabels(endpoint, status, errCode) + "} " +
           std::to_string(count) + "\n";
  }
  appendHeader(out, "varnok_http_rejected_total", "counter",
               "Requests refused by the HTTP layer before any endpoint (bad request, path, method "
               "or size), by status.");
  for (const auto& [status, count] : rejected_)
    out += "varnok_http_rejected_total{status=\"" + std::to_string(status) + "\"} " +
           std::to_string(count) + "\n";
  appendHeader(out, "varnok_request_duration_seconds", "histogram",
               "Time from a whole request to its reply.");
  // Prometheus expects each bucket to include the smaller ones: stored counts of 2, 0 and 3 are
  // shown as 2, 2 and 5.
  std::uint64_t cumulative = 0;
  for (std::size_t i = 0; i < kBucketSeconds.size(); ++i) {
    cumulative += buckets_[i];
    out += "varnok_request_duration_seconds_bucket{le=\"" + formatNumber(kBucketSeconds[i]) +
           "\"} " + std::to_string(cumulative) + "\n";
  }
  // The total count, not the running sum, which lacks the requests slower than the last bound.
  out +=
      "varnok_request_duration_seconds_bucket{le=\"+Inf\"} " + std::to_string(latencyCount_) + "\n";
  out += "varnok_request_duration_seconds_sum " + formatNumber(latencySum_) + "\n";
  out += "varnok_request_duration_seconds_count " + std::to_string(latencyCount_) + "\n";
  appendHeader(out, "varnok_open_connections", "gauge", "Client connections open now.");
  out += "varnok_open_connections " + std::to_string(open_.load()) + "\n";
  appendHeader(
      out, "varnok_refused_connections_total", "counter",
      "Connections turned away at accept: total cap (closed at once) or address cap (503).");
  out += "varnok_refused_connections_total{reason=\"total_cap\"} " +
         std::to_string(refusedTotalCap_.load()) + "\n";
  out += "varnok_refused_connections_total{reason=\"address_cap\"} " +
         std::to_string(refusedAddressCap_.load()) + "\n";
  appendHeader(
      out, "varnok_timed_out_connections_total", "counter",
      "Connections closed because a request, an idle wait or a reply ran past its deadline.");
  out += "varnok_timed_out_connections_total " + std::to_string(timedOut_.load()) + "\n";
  return out;
}

// Except for the literals, the result points into replyBody and is valid only while that text
// lives; countRequest copies it into its key.
std::string_view errCodeOf(std::string_view replyBody) {
  if (replyBody.ends_with("\"error\":{}}")) return "none";
  // A quote inside a JSON string is escaped, so this exact text is only ever the member itself.
  constexpr std::string_view member = "\"errCode\":\"";
  // Searched from the end, because the error member comes last and the data before it could hold
  // an errCode of its own.
  std::size_t at = replyBody.rfind(member);
  if (at == std::string_view::npos) return "";
  std::size_t start = at + member.size();
  std::size_t end = replyBody.find('"', start);
  // An unterminated, empty or overlong code counts as no code, which also keeps the label short.
  if (end == std::string_view::npos || end == start || end - start > 8) return "";
  std::string_view code = replyBody.substr(start, end - start);
  for (char c : code)
    if (c < '0' || c > '9') return "";
  return code;
}

}  // namespace varnok::server
