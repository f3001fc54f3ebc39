// Appending analytics lines. The file is opened for each event: events are few, and a file that
// was moved away or a directory that came back is picked up again without a restart.
#include "platform/analytics/FileAnalyticsSink.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/base/DebugLog.hpp"

namespace varnok {

namespace {

// The reason of a failed append, or empty on success.
std::string appendLine(const std::filesystem::path& file, const std::string& bytes) {
  int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return std::string("cannot open it: ") + std::strerror(errno);
  std::string error;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error =
          std::string("cannot write to it: ") + (n < 0 ? std::strerror(errno) : "nothing written");
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0 && error.empty())
    error = std::string("cannot close it: ") + std::strerror(errno);
  return error;
}

}  // namespace

std::string FileAnalyticsSink::line(const std::string& name, const AnalyticsParams& params) {
  nlohmann::ordered_json event;
  event["name"] = name;
  for (const auto& [key, value] : params)
    if (key != "name") event[key] = value;
  // Texts that are not UTF-8 would make the line unreadable JSON: they are replaced instead.
  return event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// A full file becomes NAME.1; if that fails the events go on into the same file rather than be
// lost.
void FileAnalyticsSink::setAsideWhenFull() {
  std::error_code error;
  std::uintmax_t size = std::filesystem::file_size(file_, error);
  if (error || size < capBytes_) return;
  std::filesystem::path kept = file_;
  kept += ".1";
  std::filesystem::rename(file_, kept, error);
  if (error)
    debugLog("analytics: cannot set aside the full " + file_.string() + ": " + error.message());
}

void FileAnalyticsSink::sendEvent(const std::string& name, const AnalyticsParams& params) {
  std::string error;
  try {
    setAsideWhenFull();
    error = appendLine(file_, line(name, params) + "\n");
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (error.empty()) {
    lastError_.clear();
    return;
  }
  if (error == lastError_) return;
  lastError_ = error;
  debugLog("analytics: event " + name + " dropped, " + file_.string() + ": " + error);
}

}  // namespace varnok
