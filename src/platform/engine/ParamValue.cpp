// Parameter values from JSON and from text. Text is read with strtoll and strtod over the whole
// text, so every build reads "1e3", " 7" or "0x10" the same way.
#include "platform/engine/ParamValue.hpp"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace varnok {

namespace {

// Turns runner text into the JSON value a parameter kind wants. paramFromText picks a reader by
// kind; the two number readers hand back nothing for text they can't take, and paramFromText turns
// that into an ArgumentError. Both refuse empty text first, since a parse of nothing would stop at
// the end of the text and pass as 0.
std::optional<int> intFromText(const std::string& text) {
  if (text.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  // The parse must reach the end, so "7 " and "7x" fail. "3000000000" fits a long long and is
  // stopped by the INT_MAX test.
  if (end != text.c_str() + text.size() || errno == ERANGE || v < INT_MIN || v > INT_MAX)
    return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

const char* paramKindName(ParamKind kind) {
  switch (kind) {
    case ParamKind::Int: return "an integer";
    case ParamKind::Float: return "a number";
    case ParamKind::Bool: return "a flag";
    case ParamKind::Text: return "a text";
  }
  return "a value";
}

std::optional<double> numberFromText(const std::string& text) {
  if (text.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // strtod also reads "inf" and "nan"; isfinite turns them away, while "1e999" sets ERANGE.
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v))
    return std::nullopt;
  return v;
}

nlohmann::json paramFromText(const std::string& text, ParamKind kind) {
  switch (kind) {
    case ParamKind::Int:
      if (auto v = intFromText(text)) return *v;
      throw ArgumentError("\"" + text + "\" is not an integer");
    case ParamKind::Float:
      if (auto v = numberFromText(text)) return *v;
      if (text.empty()) throw ArgumentError("the argument should be a number, not an empty text");
      throw ArgumentError("the argument should be a number, not \"" + text + "\"");
    case ParamKind::Bool:
      if (text == "true" || text == "1") return true;
      if (text == "false" || text == "0") return false;
      throw ArgumentError("\"" + text + "\" is not a flag (true, false, 1, 0)");
    case ParamKind::Text: return text;
  }
  return nullptr;
}

}  // namespace varnok
