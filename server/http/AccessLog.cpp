#include "http/AccessLog.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include "ServerLog.hpp"

namespace varnok::server {
namespace {

constexpr std::size_t kLongestTarget = 200;

// What a client sends is printed only in printable ASCII, and cut short: a forged path can then
// neither start a line of its own nor fill the disk.
std::string printable(std::string_view text, std::size_t longest) {
  std::string out;
  for (char c : text.substr(0, longest)) {
    auto u = static_cast<unsigned char>(c);
    out.push_back(u < 0x21 || u > 0x7e || c == '"' ? '?' : c);
  }
  if (text.size() > longest) out += "...";
  return out;
}

}  // namespace

AccessLog::AccessLog(const std::filesystem::path& file) {
  fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0640);
  if (fd_ < 0)
    throw std::runtime_error("setting server_access_log: cannot open " + file.string() + " (" +
                             std::strerror(errno) + ")");
}

AccessLog::~AccessLog() {
  if (fd_ >= 0) ::close(fd_);
}

std::string AccessLog::line(std::string_view client, std::string_view method,
                            std::string_view target, int status, std::size_t replyBytes,
                            std::chrono::steady_clock::duration took) {
  char figures[64];
  std::snprintf(figures, sizeof figures, "%d %zu %.3fms", status, replyBytes,
                std::chrono::duration<double, std::milli>(took).count());
  return utcTimestamp() + " " + printable(client, 64) + " \"" + printable(method, 16) + " " +
         printable(target, kLongestTarget) + "\" " + figures;
}

void AccessLog::record(std::string_view client, std::string_view method, std::string_view target,
                       int status, std::size_t replyBytes,
                       std::chrono::steady_clock::duration took) {
  std::string text = line(client, method, target, status, replyBytes, took) + "\n";
  // A full disk loses access lines, never requests.
  [[maybe_unused]] ssize_t written = ::write(fd_, text.data(), text.size());
}

}  // namespace varnok::server
