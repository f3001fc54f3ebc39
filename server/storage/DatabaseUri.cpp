// Connection URIs as libpq reads them:
// postgresql://[user[:password]@]host[:port][/db][?key=value&...].
#include "storage/DatabaseUri.hpp"

#include <vector>

namespace varnok::server {
namespace {

// Finds the passwords inside a connection URI and masks them, either in the URI or in a message
// that quotes it. passwordSpans does the locating for both, as offsets into the URI.
// describeDatabase overwrites those ranges directly, while hideDatabasePassword takes the text
// they cover and searches the message for it. A name without a PostgreSQL scheme yields no spans,
// so both then return their text unchanged.
constexpr std::string_view kMask = "***";

// Half-open range: end is one past the last character.
struct Span {
  std::size_t begin = 0, end = 0;
};

// Returns the offset just after the scheme, or npos when there is none.
std::size_t schemeEnd(std::string_view uri) {
  for (std::string_view scheme : {"postgresql://", "postgres://"})
    if (uri.substr(0, scheme.size()) == scheme) return scheme.size();
  return std::string_view::npos;
}

// Where the passwords of the URI are: in the user part and as password= in the query.
std::vector<Span> passwordSpans(std::string_view uri) {
  std::vector<Span> spans;
  std::size_t start = schemeEnd(uri);
  if (start == std::string_view::npos) return spans;
  std::size_t authorityEnd = uri.find_first_of("/?", start);
  if (authorityEnd == std::string_view::npos) authorityEnd = uri.size();
  std::string_view authority = uri.substr(start, authorityEnd - start);
  if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    if (std::size_t colon = authority.find(':'); colon < at)
      spans.push_back({start + colon + 1, start + at});
  }
  std::size_t query = uri.find('?', start);
  // key rests on the '?' and then on each '&', so the parameter name starts one past it.
  for (std::size_t key = query; key != std::string_view::npos && key < uri.size();
       key = uri.find('&', key + 1)) {
    constexpr std::string_view name = "password=";
    if (uri.substr(key + 1, name.size()) == name) {
      std::size_t valueStart = key + 1 + name.size();
      std::size_t valueEnd = uri.find('&', valueStart);
      spans.push_back({valueStart, valueEnd == std::string_view::npos ? uri.size() : valueEnd});
    }
  }
  return spans;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "p%40ss" becomes "p@ss" (4 * 16 + 0 = 64). A '%' without two hex digits after it is kept as it
// stands.
std::string percentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
        hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

void replaceAll(std::string& text, const std::string& secret) {
  // An empty string matches everywhere, so the loop would insert masks without end.
  if (secret.empty()) return;
  // The search resumes after the mask, so a password of "*" does not match the stars just written.
  for (std::size_t at = text.find(secret); at != std::string::npos;
       at = text.find(secret, at + kMask.size()))
    text.replace(at, secret.size(), kMask);
}

}  // namespace

bool isPostgresUri(std::string_view database) {
  return schemeEnd(database) != std::string_view::npos;
}

std::string describeDatabase(std::string_view database) {
  std::string shown(database);
  std::vector<Span> spans = passwordSpans(database);
  // Goes from last to first, because a mask of another length than the password shifts everything
  // after it and would spoil the later offsets.
  for (auto it = spans.rbegin(); it != spans.rend(); ++it)
    shown.replace(it->begin, it->end - it->begin, kMask);
  return shown;
}

std::string hideDatabasePassword(std::string message, std::string_view database) {
  for (const Span& s : passwordSpans(database)) {
    std::string_view written = database.substr(s.begin, s.end - s.begin);
    replaceAll(message, std::string(written));
    // An error text may quote the decoded password, which the pass for the written form misses
    // when it has escapes.
    replaceAll(message, percentDecoded(written));
  }
  return message;
}

}  // namespace varnok::server
