// std::from_chars for the numbers the game reads, on every standard library it is built with:
// emscripten's libc++ 13 has no floating-point from_chars, so there a double is read by strtod
// under from_chars's own rules (no leading space or '+', no hexadecimal, a value out of range is
// an error and leaves `value` alone), which keeps the whole-text checks of the callers the same.
#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace varnok {

template <typename T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
  static_assert(std::is_integral_v<T>, "integers here; doubles have their own overload");
  return std::from_chars(first, last, value);
}

// from_chars for a double through strtod (what fromChars uses where the library has no
// floating-point from_chars; compiled everywhere so that it is tested against the real one).
inline std::from_chars_result strtodChars(const char* first, const char* last, double& value) {
  const char* digits = first;
  if (digits != last && *digits == '-') ++digits;
  // What from_chars refuses at once and strtod would take: space or a sign in front, "0x".
  bool hex = last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
  if (digits == last || std::isspace(static_cast<unsigned char>(*digits)) || *digits == '+' ||
      *digits == '-')
    return {first, std::errc::invalid_argument};
  if (hex) {  // from_chars reads the 0 and stops at the x
    value = first == digits ? 0.0 : -0.0;
    return {digits + 1, std::errc()};
  }
  std::string text(first, last);  // strtod needs the end marked
  char* end = nullptr;
  errno = 0;
  double parsed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

inline std::from_chars_result fromChars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  return strtodChars(first, last, value);
#endif
}

}  // namespace varnok
