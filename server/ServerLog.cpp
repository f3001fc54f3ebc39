// Log lines to stderr under a lock, so lines of different requests never interleave.
// The time is UTC in ISO form, so lines from several machines sort together.
#include "ServerLog.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/net/Md5.hpp"

namespace varnok::server {
namespace {

std::mutex logMutex;
std::function<void(std::string_view)> logSink;

std::string timestamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

}  // namespace

void serverLog(std::string_view line) {
  std::string clean(line);
  for (char& c : clean)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  std::lock_guard lock(logMutex);
  if (logSink) return logSink(clean);
  std::fprintf(stderr, "%s varnok-server: %s\n", timestamp().c_str(), clean.c_str());
  std::fflush(stderr);
}

void setServerLogSink(std::function<void(std::string_view)> sink) {
  std::lock_guard lock(logMutex);
  logSink = std::move(sink);
}

std::string logId(std::string_view uuid) { return "device " + md5Hex(uuid).substr(0, 8); }

}  // namespace varnok::server
