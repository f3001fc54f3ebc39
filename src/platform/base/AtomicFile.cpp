// Temporary file + fsync + rename + directory fsync, the only sequence POSIX guarantees to leave
// either the old or the new contents after a crash, written once and shared.
#include "platform/base/AtomicFile.hpp"
#include "platform/base/BrowserStorage.hpp"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnok {
namespace {

std::string temporaryPrefix(const std::filesystem::path& target) {
  return target.filename().string() + ".tmp-";
}

std::filesystem::path directoryOf(const std::filesystem::path& target) {
  std::filesystem::path dir = target.parent_path();
  return dir.empty() ? std::filesystem::path(".") : dir;
}

std::string reason(const std::string& what, const std::filesystem::path& path, int err) {
  return what + " " + path.string() + ": " + std::strerror(err);
}

bool writeAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Some file systems cannot fsync a directory and say so with EINVAL; the rename stands anyway.
bool syncDirectory(const std::filesystem::path& dir, int& err) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    return false;
  }
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  err = errno;
  ::close(fd);
  return ok;
}

}  // namespace

bool isTemporaryOf(const std::filesystem::path& target, const std::filesystem::path& candidate) {
  std::string prefix = temporaryPrefix(target);
  std::string name = candidate.filename().string();
  return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
}

namespace {
std::atomic<unsigned long> gAtomicWritesBegun{0};
}  // namespace

unsigned long atomicWritesBegun() noexcept { return gAtomicWritesBegun.load(); }

bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string* error) noexcept {
  ++gAtomicWritesBegun;
  try {
    // Pid and a counter make the name unique across processes and across threads of this one.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path dir = directoryOf(target);
    std::filesystem::path temp = dir / (temporaryPrefix(target) + std::to_string(::getpid()) + "-" +
                                        std::to_string(counter++));

    auto fail = [&](std::string message) {
      if (error) *error = std::move(message);
      return false;
    };

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // The temporary's name is unique per call; messages name the directory so that a
    // repeated failure reads the same each time.
    if (fd < 0) return fail(reason("cannot create a temporary file in", dir, errno));

    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
      int err = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      return fail(reason("cannot write a temporary file in", dir, err));
    }
    if (::close(fd) != 0) {
      int err = errno;
      ::unlink(temp.c_str());
      return fail(reason("cannot write a temporary file in", dir, err));
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
      int err = errno;
      ::unlink(temp.c_str());
      return fail(reason("cannot replace", target, err));
    }
    int err = 0;
    if (!syncDirectory(dir, err)) return fail(reason("cannot sync directory", dir, err));
    keepStoredFile(target);
    return true;
  } catch (...) {
    if (error) {
      try {
        *error = "out of memory while writing " + target.string();
      } catch (...) {
      }
    }
    return false;
  }
}

void removeStaleTemporaries(const std::filesystem::path& target) noexcept {
  try {
    std::string prefix = temporaryPrefix(target);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(directoryOf(target), ec)) {
      if (!isTemporaryOf(target, entry.path())) continue;
      std::string rest = entry.path().filename().string().substr(prefix.size());
      pid_t pid = 0;
      auto [end, parsed] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
      (void)end;
      // Another live process may be between its write and its rename: leave its file alone.
      bool writerAlive = parsed == std::errc() && pid > 0 && pid != ::getpid() &&
                         (::kill(pid, 0) == 0 || errno == EPERM);
      if (!writerAlive) std::filesystem::remove(entry.path(), ec);
    }
  } catch (...) {
    // Leftovers are only clutter; failing to tidy them must not stop a load.
  }
}

void writeFileAtomicallyWith(BackgroundWriter& writer, const std::filesystem::path& target,
                             std::string bytes, BackgroundWriter::Done done) {
  writer.post(
      [target, bytes = std::move(bytes)] {
        std::string error;
        if (writeFileAtomically(target, bytes, &error)) return std::string();
        return error.empty() ? std::string("the write failed") : error;
      },
      std::move(done), target.string());
}

}  // namespace varnok
