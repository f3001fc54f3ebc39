// Debug log sink shared by the whole game: one mutex around a stderr switch and an append-only file
// descriptor, so lines from different threads never interleave. The file's lines carry the UTC
// time; past its size cap the file is set aside once (as NAME.1, replacing the one before) and
// a new one begun, so a long-running game never fills the disk with its log.
#include "platform/base/DebugLog.hpp"

#include <cerrno>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnok {
namespace {

struct LogState {
  std::mutex mutex;
  bool toStderr = true;
  int fd = -1;
  std::string fileName;
  std::uint64_t fileBytes = 0;  // the file's size as this process knows it
  std::uint64_t fileCap = kDebugLogCapBytes;
  std::deque<std::string> errorLines;
};

constexpr std::size_t kKeptErrorLines = 100;

LogState& state() {
  // Never destroyed: threads and static destructors may still log while the process exits.
  static LogState* s = new LogState;
  return *s;
}

// One write() per line keeps appends whole even when another process shares the file.
bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// "2027-01-02T03:04:05.678Z ": the time a file line starts with.
std::string timeStamp() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm utc{};
  gmtime_r(&now.tv_sec, &utc);
  char text[40];
  std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + n, sizeof text - n, ".%03dZ ", static_cast<int>(now.tv_nsec / 1000000));
  return text;
}

int openForAppend(const std::string& file) {
  return ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

// Past the cap: the file becomes NAME.1 and a new one begins. When it cannot be set aside the
// log carries on in the same file rather than lose lines.
void rotateLocked(LogState& s) {
  std::string kept = s.fileName + ".1";
  if (std::rename(s.fileName.c_str(), kept.c_str()) != 0) {
    s.fileCap = UINT64_MAX;
    return;
  }
  int fd = openForAppend(s.fileName);
  if (fd < 0) return;  // the old descriptor still writes into NAME.1
  ::close(s.fd);
  s.fd = fd;
  s.fileBytes = 0;
}

void emitLocked(LogState& s, std::string_view line) {
  std::string text;
  text.reserve(line.size() + 32);
  text.append(line);
  text.push_back('\n');
  if (s.toStderr) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
  }
  if (s.fd < 0) return;
  text.insert(0, timeStamp());
  if (writeAll(s.fd, text.data(), text.size())) {
    s.fileBytes += text.size();
    if (s.fileBytes >= s.fileCap) rotateLocked(s);
  } else {
    // A full or vanished disk must not turn every later line into a complaint: say it once.
    int err = errno;
    ::close(s.fd);
    s.fd = -1;
    if (s.toStderr) {
      std::string msg = "debug log: writing " + s.fileName + " failed (" + std::strerror(err) +
                        "); the log file is closed\n";
      std::fwrite(msg.data(), 1, msg.size(), stderr);
    }
  }
}

}  // namespace

void debugLog(std::string_view line) noexcept {
  try {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    emitLocked(s, line);
  } catch (...) {
    // Out of memory while logging: losing the line is the only safe choice.
  }
}

void errorLog(std::string_view line) noexcept {
  try {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    emitLocked(s, line);
    s.errorLines.emplace_back(line);
    if (s.errorLines.size() > kKeptErrorLines) s.errorLines.pop_front();
  } catch (...) {
  }
}

std::vector<std::string> takeErrorLines() noexcept {
  std::vector<std::string> lines;
  try {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    lines.assign(std::make_move_iterator(s.errorLines.begin()),
                 std::make_move_iterator(s.errorLines.end()));
    s.errorLines.clear();
  } catch (...) {
  }
  return lines;
}

void openDebugLogFile(const std::filesystem::path& file) noexcept {
  try {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.fd >= 0) {
      ::close(s.fd);
      s.fd = -1;
    }
    int fd = openForAppend(file.string());
    if (fd < 0) {
      int err = errno;
      // Report to stderr only: the file is exactly what is missing.
      s.fileName.clear();
      emitLocked(s, "debug log: cannot open " + file.string() + " (" + std::strerror(err) +
                        "); logging to stderr only");
      return;
    }
    struct stat info {};
    s.fd = fd;
    s.fileName = file.string();
    s.fileBytes = ::fstat(fd, &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    s.fileCap = kDebugLogCapBytes;
  } catch (...) {
  }
}

void closeDebugLogFile() noexcept {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.fd >= 0) {
    ::close(s.fd);
    s.fd = -1;
  }
  s.fileName.clear();
}

void setDebugLogCapForTests(std::uint64_t bytes) noexcept {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.fileCap = bytes;
}

void setDebugLogToStderr(bool enabled) noexcept {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.toStderr = enabled;
}

}  // namespace varnok
