// Debug log sink shared by the whole game: one mutex around a stderr switch and an append-only file
// descriptor, so lines from different threads never interleave.
#include "platform/base/DebugLog.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace varnok {
namespace {

struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    int fd = -1;
    std::string fileName;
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

void emitLocked(LogState& s, std::string_view line) {
    std::string text;
    text.reserve(line.size() + 1);
    text.append(line);
    text.push_back('\n');
    if (s.toStderr) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
    }
    if (s.fd >= 0 && !writeAll(s.fd, text.data(), text.size())) {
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
        lines.assign(std::make_move_iterator(s.errorLines.begin()), std::make_move_iterator(s.errorLines.end()));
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
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) {
            int err = errno;
            // Report to stderr only: the file is exactly what is missing.
            s.fileName.clear();
            emitLocked(s, "debug log: cannot open " + file.string() + " (" + std::strerror(err) +
                              "); logging to stderr only");
            return;
        }
        s.fd = fd;
        s.fileName = file.string();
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

void setDebugLogToStderr(bool enabled) noexcept {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

}  // namespace varnok
