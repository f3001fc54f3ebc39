// The optional access log (server_access_log): one line per answered request, appended to a
// file. A line holds the UTC time, the client's address, the method and path (never the body:
// it carries the device id and the request key), the status, the reply's bytes and the time
// taken. Each line is one write to a file opened for appending, so lines of different event
// loops never interleave and `logrotate` with copytruncate works.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace varnok::server {

class AccessLog {
 public:
  // Throws std::runtime_error naming the file when it cannot be opened for appending.
  explicit AccessLog(const std::filesystem::path& file);
  ~AccessLog();
  AccessLog(const AccessLog&) = delete;
  AccessLog& operator=(const AccessLog&) = delete;

  void record(std::string_view client, std::string_view method, std::string_view target, int status,
              std::size_t replyBytes, std::chrono::steady_clock::duration took);

  // The line as written, without its newline (tests read it).
  static std::string line(std::string_view client, std::string_view method, std::string_view target,
                          int status, std::size_t replyBytes,
                          std::chrono::steady_clock::duration took);

 private:
  int fd_ = -1;
};

}  // namespace varnok::server
