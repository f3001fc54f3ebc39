// The game's browser page, served from one folder (server_web_root) on the same origin as the
// endpoints: only regular files under the folder (no "..", no hidden names, no symbolic link out of
// it), the build's pre-compressed "<file>.gz" when the client takes gzip, ETag and Last-Modified
// for conditional GETs, long caching for content-hashed names and revalidation for the rest.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace varnok::server {

struct StaticRequest {
  std::string_view path;            // the target's path, before any '?', still percent-encoded
  std::string_view acceptEncoding;  // the request's headers, empty when absent
  std::string_view ifNoneMatch;
  std::string_view ifModifiedSince;
};

struct StaticReply {
  int status = 404;
  // The file's bytes, shared by every reply of the same file (a connection holds no copy of its
  // own); null for 304 and 404 (the caller writes its own 404 text).
  std::shared_ptr<const std::string> body;
  std::string contentType;
  std::string headers;  // further header lines, each "\r\nName: value"
};

class StaticFiles {
 public:
  // Throws std::runtime_error naming the folder when it is not a readable directory.
  explicit StaticFiles(const std::filesystem::path& root);

  // Safe to call from every event loop at once.
  StaticReply serve(const StaticRequest& request) const;

  // The file under the root that a request path names, or empty when it names none: a path
  // that is malformed, leaves the root (also through a symbolic link) or names no regular file.
  std::filesystem::path resolve(std::string_view path) const;

 private:
  struct Kept {
    long long mtimeSeconds = 0, mtimeNanos = 0;
    std::uintmax_t size = 0;
    std::shared_ptr<const std::string> bytes;
  };
  // The bytes of a file as it is now: those kept from an earlier read while the file's time and
  // size are unchanged, else read again (and kept, up to kMaxKeptBytes a file).
  std::shared_ptr<const std::string> bytesOf(const std::filesystem::path& file,
                                             const Kept& now) const;

  std::filesystem::path root_;  // canonical
  mutable std::mutex keptMutex_;
  mutable std::map<std::string, Kept> kept_;
};

// The Content-Type of a file name by its extension; application/octet-stream when unknown.
std::string_view contentTypeOf(const std::filesystem::path& file);
// True when the name carries a content hash ("varnok.3f9a1c2e.wasm": 8 or more hex digits between
// two dots), so that its bytes never change and it may be cached for good.
bool isContentHashedName(std::string_view fileName);
// The time of an HTTP date (IMF-fixdate, "Sun, 06 Nov 1994 08:49:37 GMT") in seconds since 1970, or
// -1 when it is not one.
long long parseHttpDate(std::string_view text);
std::string formatHttpDate(long long secondsSince1970);

}  // namespace varnok::server
