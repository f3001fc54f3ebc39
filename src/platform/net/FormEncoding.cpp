// Percent-encoding and form bodies for the game server protocol.
// Decoding refuses malformed escapes instead of guessing, so a damaged request is noticed.
#include "platform/net/FormEncoding.hpp"

namespace varnok {
namespace {

// Plain ranges do not depend on the locale, and bytes from 0x80 up always fail, so UTF-8 sequences
// are escaped byte by byte.
bool unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string percentEncode(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    // Where char is signed, a byte such as 0xC3 would be negative and `c >> 4` would index before
    // the table; unsigned, it gives "%C3".
    auto c = static_cast<unsigned char>(ch);
    if (unreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0f];
    }
  }
  return out;
}

std::optional<std::string> percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c != '%') {
      out += c;
    } else {
      // Both digits must exist: "%4" has size 2 and fails at i = 0, while "%41" passes and gives 4
      // * 16 + 1 = 65, 'A'.
      if (i + 2 >= text.size()) return std::nullopt;
      int high = hexValue(text[i + 1]);
      int low = hexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      // Skips the two digits; the loop's own step passes the '%'.
      i += 2;
    }
  }
  return out;
}

std::string encodeForm(const FormFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    // Even a field with empty name and value leaves "=" in the body, so the separator is never
    // missed.
    if (!body.empty()) body += '&';
    body += percentEncode(name);
    body += '=';
    body += percentEncode(value);
  }
  return body;
}

std::optional<FormFields> decodeForm(std::string_view body) {
  FormFields fields;
  while (!body.empty()) {
    std::size_t amp = body.find('&');
    std::string_view pair = body.substr(0, amp);
    // Without another '&' the rest was the last pair, and emptying the body ends the loop.
    body.remove_prefix(amp == std::string_view::npos ? body.size() : amp + 1);
    // Stray separators, as in "a=1&&b=2&", add no fields.
    if (pair.empty()) continue;
    // Split at the first '=' and before decoding: "a=b=c" has the value "b=c", and an escaped %26
    // or %3D stays inside its value.
    std::size_t eq = pair.find('=');
    auto name = percentDecode(pair.substr(0, eq));
    auto value =
        percentDecode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
    if (!name || !value) return std::nullopt;
    fields.emplace_back(std::move(*name), std::move(*value));
  }
  return fields;
}

}  // namespace varnok
