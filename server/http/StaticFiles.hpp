// The game's browser page, served from one folder (server_web_root) on the same origin as the
// endpoints: only regular files under the folder (no "..", no hidden names, no symbolic link out of
// it), the build's pre-compressed "<file>.gz" when the client takes gzip, ETag and Last-Modified
// for conditional GETs, long caching for content-hashed names and revalidation for the rest.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace varnok::server {

struct StaticRequest {
  std::string_view path;             // the target's path, before any '?', still percent-encoded
  std::string_view acceptEncoding;   // the request's headers, empty when absent
  std::string_view ifNoneMatch;
  std::string_view ifModifiedSince;
};

struct StaticReply {
  int status = 404;
  std::string body;         // empty for 304 and 404 (the caller writes its own 404 text)
  std::string contentType;
  std::string headers;      // further header lines, each "\r\nName: value"
};

class StaticFiles {
 public:
  // Throws std::runtime_error naming the folder when it is not a readable directory.
  explicit StaticFiles(const std::filesystem::path& root);

  StaticReply serve(const StaticRequest& request) const;

  // The file under the root that a request path names, or empty when it names none: a path
  // that is malformed, leaves the root (also through a symbolic link) or names no regular file.
  std::filesystem::path resolve(std::string_view path) const;

 private:
  std::filesystem::path root_;  // canonical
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
