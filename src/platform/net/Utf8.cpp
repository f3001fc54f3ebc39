// Strict UTF-8 decoding shared by every helper here, so that length, truncation, validation,
// repair and decoding agree on what one character is, in the game and in its server alike.
#include "platform/net/Utf8.hpp"

namespace varnok {
namespace {

// Length of the well-formed sequence starting at text[i], or 0 when the byte there starts none;
// `codePoint`, when given, receives the character it encodes.
std::size_t sequenceAt(std::string_view text, std::size_t i, char32_t* codePoint = nullptr) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    if (codePoint) *codePoint = b0;
    return 1;
  }
  std::size_t len;
  char32_t value;
  // The second byte's allowed range rules out overlong forms, surrogates and values past U+10FFFF
  // (the well-formed sequences of the Unicode standard, table 3-7).
  unsigned char lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
    value = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    value = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    value = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (i + len > text.size()) return 0;
  unsigned char b1 = byte(i + 1);
  if (b1 < lo || b1 > hi) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    unsigned char b = byte(i + k);
    if (b < 0x80 || b > 0xBF) return 0;
    value = (value << 6) | (b & 0x3F);
  }
  if (codePoint) *codePoint = value;
  return len;
}

// Characters are walked one step at a time; a rejected byte is a step of one.
std::size_t stepAt(std::string_view text, std::size_t i) {
  std::size_t len = sequenceAt(text, i);
  return len == 0 ? 1 : len;
}

}  // namespace

std::size_t utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); i += stepAt(text, i)) ++count;
  return count;
}

std::string utf8Truncate(std::string_view text, std::size_t maxCodePoints) {
  std::size_t i = 0;
  for (std::size_t count = 0; i < text.size() && count < maxCodePoints; ++count)
    i += stepAt(text, i);
  return std::string(text.substr(0, i));
}

bool utf8Valid(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t len = sequenceAt(text, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string utf8Repair(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t len = sequenceAt(text, i);
    if (len == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text.substr(i, len));
      i += len;
    }
  }
  return out;
}

std::optional<std::u32string> utf8Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0;
    std::size_t len = sequenceAt(text, i, &cp);
    if (len == 0) return std::nullopt;
    out += cp;
    i += len;
  }
  return out;
}

std::string utf8Encode(std::u32string_view codePoints) {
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

}  // namespace varnok
