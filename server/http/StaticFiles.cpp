// Static files: the path checked segment by segment before it touches the file system, then the
// canonical file checked to lie under the canonical root, so neither "..", an encoded one nor a
// symbolic link reaches anything outside it. A file's bytes are read once and shared while it
// stays unchanged.
#include "http/StaticFiles.hpp"

#include <sys/stat.h>

#include <array>
#include <cctype>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace varnok::server {
namespace {

namespace fs = std::filesystem;

// Measured on the path as sent, before decoding, so an escaped character such as "%20" counts as
// three bytes.
constexpr std::size_t kMaxStaticPathBytes = 1024;
// Tested against the file that goes out, so a larger file can still be served through its smaller
// ".gz"; beyond the limit the reply stays a 404.
constexpr std::uintmax_t kMaxStaticFileBytes = 256u * 1024 * 1024;
constexpr std::uintmax_t kMaxKeptBytes =
    64u * 1024 * 1024;  // larger files are read for each request

struct MimeType {
  std::string_view extension;
  std::string_view type;
};
// contentTypeOf lowercases the name's extension and compares it whole, so an entry must be
// lowercase and keep its leading dot.
constexpr std::array kMimeTypes = {
    MimeType{".html", "text/html; charset=utf-8"},
    MimeType{".js", "text/javascript; charset=utf-8"},
    MimeType{".mjs", "text/javascript; charset=utf-8"},
    MimeType{".css", "text/css; charset=utf-8"},
    MimeType{".json", "application/json; charset=utf-8"},
    MimeType{".webmanifest", "application/manifest+json; charset=utf-8"},
    MimeType{".wasm", "application/wasm"},
    MimeType{".data", "application/octet-stream"},
    MimeType{".png", "image/png"},
    MimeType{".svg", "image/svg+xml"},
    MimeType{".ico", "image/x-icon"},
    MimeType{".txt", "text/plain; charset=utf-8"},
    MimeType{".wav", "audio/wav"},
    MimeType{".ttf", "font/ttf"},
    MimeType{".gz", "application/gzip"},
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path's bytes with %XX decoded; false for a bad escape.
bool percentDecode(std::string_view in, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '%') {
      out += in[i];
      continue;
    }
    // Both digits must exist: "%4" has size 2, and 0 + 2 >= 2 refuses it, while "%41" has size 3
    // and passes.
    if (i + 2 >= in.size()) return false;
    int hi = hexDigit(in[i + 1]), lo = hexDigit(in[i + 2]);
    if (hi < 0 || lo < 0) return false;
    // "%2e" gives 2 * 16 + 14 = 46, a dot. Decoding happens once, so "%252e" becomes the literal
    // text "%2e" and is never turned into a dot.
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

// One path segment as a file name: printable, not hidden (no ".", "..", ".git"), no backslash.
bool isServableSegment(std::string_view segment) {
  // The empty test also refuses doubled slashes, as in "/a//b".
  if (segment.empty() || segment.front() == '.') return false;
  for (char c : segment) {
    // As unsigned, the bytes of a UTF-8 name are 0x80 or more and pass; where char is signed they
    // would be negative and fail the test against 0x20.
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == '\\') return false;
  }
  return true;
}

// The relative file a decoded path names ("/" and "/dir/" name their index.html), or empty.
fs::path relativeFileOf(std::string_view decoded) {
  if (decoded.empty() || decoded.front() != '/') return {};
  std::string rest(decoded.substr(1));
  if (rest.empty() || rest.back() == '/') rest += "index.html";
  fs::path relative;
  std::size_t start = 0;
  // After the last segment start is size + 1, which ends the loop. For "a/b.js" (size 6) the
  // segments are 0 to 1 and 2 to 6, then start is 7.
  while (start <= rest.size()) {
    std::size_t end = rest.find('/', start);
    if (end == std::string::npos) end = rest.size();
    std::string_view segment(rest.data() + start, end - start);
    if (!isServableSegment(segment)) return {};
    relative /= fs::path(std::string(segment));
    start = end + 1;
  }
  return relative;
}

// Compares whole path components, so "/srv/web2/x" is not under "/srv/web" as a plain text prefix
// test would say. The root itself does not count as under it. Both paths must already be
// canonical, since ".." and links are not resolved here.
bool isUnder(const fs::path& file, const fs::path& root) {
  auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  return r == root.end() && f != file.end();
}

struct FileFacts {
  std::uintmax_t size = 0;
  long long mtimeSeconds = 0;
  long long mtimeNanos = 0;
};

bool regularFileFacts(const fs::path& file, FileFacts& facts) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  facts.size = static_cast<std::uintmax_t>(st.st_size);
  facts.mtimeSeconds = st.st_mtim.tv_sec;
  facts.mtimeNanos = st.st_mtim.tv_nsec;
  return true;
}

// The size comes from an earlier stat. A file that has shrunk since gives a short read and false;
// one that has grown gives only its first size bytes.
bool readWholeFile(const fs::path& file, std::uintmax_t size, std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.resize(size);
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  return in.gcount() == static_cast<std::streamsize>(size);
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Whether Accept-Encoding admits gzip: "gzip" or "*" listed without q=0.
bool acceptsGzip(std::string_view header) {
  while (!header.empty()) {
    std::size_t comma = header.find(',');
    std::string_view item = trimmed(header.substr(0, comma));
    header = comma == std::string_view::npos ? std::string_view{} : header.substr(comma + 1);
    std::size_t semi = item.find(';');
    std::string coding(trimmed(item.substr(0, semi)));
    for (char& c : coding) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (coding != "gzip" && coding != "*") continue;
    if (semi == std::string_view::npos) return true;
    std::string_view q = trimmed(item.substr(semi + 1));
    if (q.starts_with("q=") || q.starts_with("Q=")) {
      // The copy into a string gives strtod the terminating null that a view lacks. "q=0.5" admits
      // gzip; "q=0", "q=0.000" and text that is no number all yield 0 and refuse it.
      double value = std::strtod(std::string(q.substr(2)).c_str(), nullptr);
      return value > 0;
    }
    return true;
  }
  return false;
}

// If-None-Match: "*" or a comma-separated list of tags (weak ones compare by their opaque part).
bool matchesAnyTag(std::string_view header, std::string_view tag) {
  if (trimmed(header) == "*") return true;
  while (!header.empty()) {
    std::size_t comma = header.find(',');
    std::string_view item = trimmed(header.substr(0, comma));
    header = comma == std::string_view::npos ? std::string_view{} : header.substr(comma + 1);
    if (item.starts_with("W/")) item.remove_prefix(2);
    if (item == tag) return true;
  }
  return false;
}

// Indexed by tm_wday, which counts from Sunday as 0; kMonths is likewise indexed by tm_mon, with
// January as 0, so the order of both tables matters.
constexpr std::array<std::string_view, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed",
                                                       "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string_view contentTypeOf(const fs::path& file) {
  std::string extension = file.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const MimeType& m : kMimeTypes)
    if (m.extension == extension) return m.type;
  return "application/octet-stream";
}

// Tests each part that lies between two dots. In "varnok.3f9a1c2e.wasm" the dots at 6 and 15
// enclose eight hex digits, so it is true; in "app.min.js" the part "min" is too short and no
// further pair of dots follows, so it is false.
bool isContentHashedName(std::string_view fileName) {
  std::size_t first = fileName.find('.');
  while (first != std::string_view::npos) {
    std::size_t next = fileName.find('.', first + 1);
    if (next == std::string_view::npos) return false;
    std::string_view part = fileName.substr(first + 1, next - first - 1);
    bool allHex = part.size() >= 8;
    for (char c : part) allHex = allHex && hexDigit(c) >= 0;
    if (allHex) return true;
    first = next;
  }
  return false;
}

long long parseHttpDate(std::string_view text) {
  // "Sun, 06 Nov 1994 08:49:37 GMT": 29 characters in fixed places.
  if (text.size() != 29 || text.substr(3, 2) != ", " || text.substr(25) != " GMT") return -1;
  auto number = [&](std::size_t at, std::size_t digits) {
    long long value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
      if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1LL;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  int month = -1;
  for (std::size_t i = 0; i < kMonths.size(); ++i)
    if (text.substr(8, 3) == kMonths[i]) month = static_cast<int>(i);
  long long day = number(5, 2), year = number(12, 4), hour = number(17, 2), minute = number(20, 2),
            second = number(23, 2);
  // Second 60 is let through for leap seconds, and timegm carries it into the next minute. The
  // weekday name is not compared with the date.
  if (month < 0 || day < 1 || day > 31 || year < 1970 || hour > 23 || minute > 59 || second > 60 ||
      text[7] != ' ' || text[11] != ' ' || text[16] != ' ' || text[19] != ':' || text[22] != ':')
    return -1;
  std::tm tm{};
  tm.tm_year = static_cast<int>(year - 1900);
  tm.tm_mon = month;
  tm.tm_mday = static_cast<int>(day);
  tm.tm_hour = static_cast<int>(hour);
  tm.tm_min = static_cast<int>(minute);
  tm.tm_sec = static_cast<int>(second);
  // timegm takes the fields as UTC; mktime would shift the result by the server's time zone.
  return static_cast<long long>(timegm(&tm));
}

std::string formatHttpDate(long long secondsSince1970) {
  std::time_t t = static_cast<std::time_t>(secondsSince1970);
  std::tm tm{};
  // gmtime_r fills the caller's own tm, whereas gmtime shares one static buffer, which concurrent
  // calls from several event loops would overwrite.
  gmtime_r(&t, &tm);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d GMT",
                kWeekdays[static_cast<std::size_t>(tm.tm_wday)].data(), tm.tm_mday,
                kMonths[static_cast<std::size_t>(tm.tm_mon)].data(), tm.tm_year + 1900, tm.tm_hour,
                tm.tm_min, tm.tm_sec);
  return buffer;
}

// The root is stored canonical because isUnder compares it with canonical files. The error_code
// overloads let a missing folder and a non-directory end in the same exception, which names the
// setting; main builds this object before it binds the port, so a bad folder stops the start.
StaticFiles::StaticFiles(const fs::path& root) {
  std::error_code ec;
  root_ = fs::canonical(root, ec);
  if (ec || !fs::is_directory(root_, ec))
    throw std::runtime_error("setting server_web_root: " + root.string() +
                             " is not a readable directory");
}

fs::path StaticFiles::resolve(std::string_view path) const {
  std::string decoded;
  if (path.size() > kMaxStaticPathBytes || !percentDecode(path, decoded)) return {};
  fs::path relative = relativeFileOf(decoded);
  if (relative.empty()) return {};
  std::error_code ec;
  // canonical needs an existing file, so a missing one is reported through ec. It also follows
  // links, which is why the root check comes after it and not on the joined path.
  fs::path file = fs::canonical(root_ / relative, ec);
  FileFacts facts;
  if (ec || !isUnder(file, root_) || !regularFileFacts(file, facts)) return {};
  return file;
}

// The reply starts as a 404 and becomes 304 or 200 only at the end, so each early return is a "not
// found". The facts of the chosen file, plain or gzipped, drive the validators, the conditional
// checks and the key for the kept bytes.
StaticReply StaticFiles::serve(const StaticRequest& request) const {
  StaticReply reply;
  fs::path file = resolve(request.path);
  if (file.empty()) return reply;
  fs::path chosen = file;
  bool gzipped = false;
  FileFacts facts, gzFacts;
  if (!regularFileFacts(file, facts)) return reply;
  // The build writes "<file>.gz" beside the file; an older one than the file is stale and unused.
  if (file.extension() != ".gz" && acceptsGzip(request.acceptEncoding)) {
    std::error_code ec;
    // The ".gz" name did not pass through resolve, so it needs its own canonical and root check:
    // it may itself be a link leading elsewhere.
    fs::path gz = fs::canonical(fs::path(file.string() + ".gz"), ec);
    // Only whole seconds are compared, so a ".gz" written within the same second as its file
    // counts as current.
    if (!ec && isUnder(gz, root_) && regularFileFacts(gz, gzFacts) &&
        gzFacts.mtimeSeconds >= facts.mtimeSeconds) {
      chosen = gz;
      gzipped = true;
      // From here the size and times must be those of the bytes sent, as bytesOf reads exactly
      // that many bytes from the chosen file.
      facts = gzFacts;
    }
  }
  if (facts.size > kMaxStaticFileBytes) return reply;
  std::ostringstream tag;
  // All three numbers are in hex: seconds 255, nanoseconds 16 and size 4096 give "ff.10-1000", or
  // "ff.10-1000-gz" for the compressed form, so the two forms never share a tag.
  tag << '"' << std::hex << facts.mtimeSeconds << '.' << facts.mtimeNanos << '-' << facts.size
      << (gzipped ? "-gz" : "") << '"';
  std::string etag = tag.str();

  // Taken from the original name: for "app.js.gz" the type would be that of an archive, while the
  // client is to see JavaScript under a gzip encoding.
  reply.contentType = std::string(contentTypeOf(file));
  std::string& h = reply.headers;
  h += "\r\nETag: " + etag;
  h += "\r\nLast-Modified: " + formatHttpDate(facts.mtimeSeconds);
  // A hashed name may be kept for a year without asking. "no-cache" still lets the client store
  // the file, but it must revalidate before each use, which the ETag can answer with a 304.
  h += isContentHashedName(file.filename().string())
           ? "\r\nCache-Control: public, max-age=31536000, immutable"
           : "\r\nCache-Control: no-cache";
  // Sent with the plain form too, so that a shared cache does not hand one client's encoding to
  // another that cannot read it.
  h += "\r\nVary: Accept-Encoding\r\nX-Content-Type-Options: nosniff";
  if (gzipped) h += "\r\nContent-Encoding: gzip";

  // If-None-Match takes precedence: when it is present and no tag matches, the date is not
  // consulted and the full file goes out.
  bool notModified = !request.ifNoneMatch.empty() ? matchesAnyTag(request.ifNoneMatch, etag)
                     : !request.ifModifiedSince.empty()
                         ? [&] {
                             long long since = parseHttpDate(trimmed(request.ifModifiedSince));
                             // A date that could not be parsed is -1 and leads to a full reply.
                             // HTTP dates carry whole seconds, so the nanoseconds play no part.
                             return since >= 0 && facts.mtimeSeconds <= since;
                           }()
                         : false;
  // Decided before any bytes are read; the headers stay, so the client can refresh what it has
  // stored.
  if (notModified) {
    reply.status = 304;
    return reply;
  }
  reply.body = bytesOf(chosen, {facts.mtimeSeconds, facts.mtimeNanos, facts.size, nullptr});
  if (!reply.body) {
    // The status is still 404 here, and the file's validators and caching rules must not go out
    // with it.
    reply.headers.clear();
    return reply;
  }
  reply.status = 200;
  return reply;
}

// The lock covers the lookup and the store but not the disk read, so a slow read does not hold up
// other requests. Two threads may therefore read the same file at once, and the later store
// replaces the earlier.
std::shared_ptr<const std::string> StaticFiles::bytesOf(const fs::path& file,
                                                        const Kept& now) const {
  {
    std::lock_guard lock(keptMutex_);
    auto it = kept_.find(file.string());
    if (it != kept_.end() && it->second.mtimeSeconds == now.mtimeSeconds &&
        it->second.mtimeNanos == now.mtimeNanos && it->second.size == now.size)
      return it->second.bytes;
  }
  auto bytes = std::make_shared<std::string>();
  if (!readWholeFile(file, now.size, *bytes)) return nullptr;
  std::shared_ptr<const std::string> shared = std::move(bytes);
  if (now.size <= kMaxKeptBytes) {
    std::lock_guard lock(keptMutex_);
    Kept& k = kept_[file.string()];
    // now carries null bytes, so they are set right after it under the same lock; no lookup can
    // find the entry without them. Replies still sending the former bytes hold their own
    // shared_ptr to them.
    k = now;
    k.bytes = shared;
  }
  return shared;
}

}  // namespace varnok::server
