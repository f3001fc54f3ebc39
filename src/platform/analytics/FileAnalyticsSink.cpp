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

FileAnalyticsSink::FileAnalyticsSink(std::filesystem::path file, std::uint64_t capBytes)
    : record_(std::make_shared<Record>(Record{std::move(file), capBytes, {}})) {}

FileAnalyticsSink::~FileAnalyticsSink() = default;

void FileAnalyticsSink::appendInBackground() {
  if (!writer_) writer_ = std::make_unique<BackgroundWriter>();
}

// A full file becomes NAME.1; if that fails the events go on into the same file rather than be
// lost.
void FileAnalyticsSink::Record::setAsideWhenFull() {
  std::error_code error;
  std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size < capBytes) return;
  std::filesystem::path kept = file;
  kept += ".1";
  std::filesystem::rename(file, kept, error);
  if (error)
    debugLog("analytics: cannot set aside the full " + file.string() + ": " + error.message());
}

void FileAnalyticsSink::Record::append(const std::string& name, const std::string& bytes) {
  std::string error;
  try {
    setAsideWhenFull();
    error = appendLine(file, bytes);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (error.empty()) {
    lastError.clear();
    return;
  }
  if (error == lastError) return;
  lastError = error;
  debugLog("analytics: event " + name + " dropped, " + file.string() + ": " + error);
}

void FileAnalyticsSink::sendEvent(const std::string& name, const AnalyticsParams& params) {
  std::string bytes;
  try {
    bytes = line(name, params) + "\n";
  } catch (const std::exception& e) {
    debugLog("analytics: event " + name + " dropped: " + e.what());
    return;
  }
  if (!writer_) return record_->append(name, bytes);
  writer_->post([record = record_, name, bytes = std::move(bytes)] {
    record->append(name, bytes);
    return std::string();
  });
}

}  // namespace varnok
