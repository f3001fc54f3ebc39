// A strict UTF-8 decoder and its encoder, after the well-formed byte sequences of Unicode
// (table 3-7): anything else is refused as a whole.
#include "rules/Utf8Text.hpp"

namespace varnok::server {
namespace {

// Turns bytes into code points one sequence at a time and back again, keeping no state between
// calls. decodeUtf8 walks the text with decodeOne, which reports how many bytes it used, and a
// single malformed sequence discards what was decoded so far. encodeUtf8 picks one to four bytes
// by the size of the value and does not check for surrogates, so it expects code points such as
// decodeUtf8 yields.
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one sequence at text[i]; 0 length for a malformed one.
int decodeOne(std::string_view text, std::size_t i, char32_t& out) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  unsigned char b0 = byte(0);
  if (b0 < 0x80) {
    out = b0;
    return 1;
  }
  // Lead bytes 0x80 to 0xC1 give 0, being continuation bytes or the start of an overlong two-byte
  // form. The size test on the next line must precede further byte() calls, which index unchecked.
  int length = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 ? 2 : 0;
  if (length == 0 || b0 > 0xF4 || i + static_cast<std::size_t>(length) > text.size()) return 0;
  for (int k = 1; k < length; ++k)
    if (!continuation(byte(static_cast<std::size_t>(k)))) return 0;
  // The shift keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for two, three or four
  // bytes. E2 82 AC gives 0x2, then 0x82, then 0x20AC.
  char32_t cp = b0 & (0x7F >> length);
  for (int k = 1; k < length; ++k) cp = (cp << 6) | (byte(static_cast<std::size_t>(k)) & 0x3F);
  bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
  out = cp;
  return length;
}

}  // namespace

std::optional<std::u32string> decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    int length = decodeOne(text, i, cp);
    if (length == 0) return std::nullopt;
    out += cp;
    i += static_cast<std::size_t>(length);
  }
  return out;
}

std::string encodeUtf8(std::u32string_view codePoints) {
  std::string out;
  for (char32_t cp : codePoints) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace varnok::server
