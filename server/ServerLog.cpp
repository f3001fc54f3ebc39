// Log lines to stderr under a lock, so lines of different requests never interleave.
// The time is UTC in ISO form, so lines from several machines sort together.
#include "ServerLog.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/net/Md5.hpp"

namespace varnok::server {
namespace {

std::mutex logMutex;
std::function<void(std::string_view)> logSink;

// systemd sets JOURNAL_STREAM to the device and inode of the stream it connects to stderr; a
// stderr redirected elsewhere after that no longer matches.
bool stderrIsTheJournal() {
  const char* stream = std::getenv("JOURNAL_STREAM");
  unsigned long long device = 0, inode = 0;
  struct stat info {};
  if (!stream || std::sscanf(stream, "%llu:%llu", &device, &inode) != 2 ||
      ::fstat(STDERR_FILENO, &info) != 0)
    return false;
  return static_cast<unsigned long long>(info.st_dev) == device &&
         static_cast<unsigned long long>(info.st_ino) == inode;
}

const char* levelLabel(LogLevel level) {
  switch (level) {
    case LogLevel::error: return "error: ";
    case LogLevel::warning: return "warning: ";
    case LogLevel::info: return "";
  }
  return "";
}

}  // namespace

std::string utcTimestamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

void serverLog(LogLevel level, std::string_view line) {
  static const bool toJournal = stderrIsTheJournal();
  std::string clean(line);
  for (char& c : clean)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  std::lock_guard lock(logMutex);
  if (logSink) return logSink(clean);
  if (toJournal) std::fprintf(stderr, "<%d>%s\n", static_cast<int>(level), clean.c_str());
  else
    std::fprintf(stderr, "%s varnok-server: %s%s\n", utcTimestamp().c_str(), levelLabel(level),
                 clean.c_str());
  std::fflush(stderr);
}

void setServerLogSink(std::function<void(std::string_view)> sink) {
  std::lock_guard lock(logMutex);
  logSink = std::move(sink);
}

std::string logId(std::string_view uuid) { return "device " + md5Hex(uuid).substr(0, 8); }

}  // namespace varnok::server
