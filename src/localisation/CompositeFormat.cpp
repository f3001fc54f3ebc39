// Composite formatting of the catalogue's time texts, without iostreams or exceptions.
// Only the decimal placeholders the catalogue uses are understood.
#include "localisation/CompositeFormat.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace varnok {

namespace {

std::optional<size_t> digitsAt(std::string_view text) {
  if (text.empty() || text.size() > 3) return std::nullopt;
  size_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<size_t>(c - '0');
  }
  return value;
}

std::string decimal(long long value, size_t minDigits) {
  // Through unsigned so the most negative value has a magnitude too.
  unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  if (digits.size() < minDigits) digits.insert(0, minDigits - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

// The text of one placeholder's inside ("1:D2"), or nothing when it is not one we fill.
std::optional<std::string> placeholder(std::string_view inside,
                                       const std::vector<long long>& args) {
  size_t colon = inside.find(':');
  std::optional<size_t> index = digitsAt(inside.substr(0, colon));
  if (!index || *index >= args.size()) return std::nullopt;
  size_t minDigits = 1;
  if (colon != std::string_view::npos) {
    std::string_view pattern = inside.substr(colon + 1);
    if (pattern.empty() || (pattern[0] != 'D' && pattern[0] != 'd')) return std::nullopt;
    std::string_view width = pattern.substr(1);
    if (!width.empty()) {
      std::optional<size_t> k = digitsAt(width);
      if (!k) return std::nullopt;
      minDigits = *k;
    }
  }
  return decimal(args[*index], minDigits);
}

}  // namespace

std::string formatText(std::string_view format, std::initializer_list<long long> args) {
  const std::vector<long long> values(args);
  std::string out;
  out.reserve(format.size() + 8);
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    if (c == '{') {
      size_t close = format.find('}', i + 1);
      if (close != std::string_view::npos) {
        if (auto text = placeholder(format.substr(i + 1, close - i - 1), values)) {
          out += *text;
          i = close + 1;
          continue;
        }
      }
    }
    out += c;
    ++i;
  }
  return out;
}

}  // namespace varnok
