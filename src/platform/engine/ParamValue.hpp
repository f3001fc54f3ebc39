// The values a named operation takes (whole numbers, numbers, flags, texts), from a scene file's
// handler argument or the call of its button (JSON) or from a runner line (text): one rule of what
// each kind accepts, used by the scene loader's check, by the call and by the runner.
#pragma once

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace varnok {

enum class ParamKind { Int, Float, Bool, Text };

// "an integer", "a number", "a flag", "a text": how errors name what a parameter wants.
const char* paramKindName(ParamKind kind);

// A value that does not fit its parameter; the message says what was wanted and what came.
class ArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether a JSON integer fits the integer type I.
template <class I>
bool integerFits(const nlohmann::json& v) {
  using U = unsigned long long;
  if (v.is_number_unsigned()) return v.get<U>() <= static_cast<U>(std::numeric_limits<I>::max());
  long long s = v.get<long long>();
  if constexpr (std::is_signed_v<I>) {
    return s >= static_cast<long long>(std::numeric_limits<I>::min()) &&
           s <= static_cast<long long>(std::numeric_limits<I>::max());
  } else {
    return s >= 0 && static_cast<U>(s) <= static_cast<U>(std::numeric_limits<I>::max());
  }
}

// What `v` would have to be for a parameter of type P ("an integer", "an integer in range", …), or
// nullptr when it fits: a flag is true, false, 0 or 1; an integer must fit P; a number is any
// number; a text only a text.
template <class P>
const char* paramMismatch(const nlohmann::json& v) {
  using B = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<B, bool>) {
    bool zeroOrOne = v.is_number_integer() && (v.get<long long>() == 0 || v.get<long long>() == 1);
    return v.is_boolean() || zeroOrOne ? nullptr : paramKindName(ParamKind::Bool);
  } else if constexpr (std::is_integral_v<B>) {
    if (!v.is_number_integer()) return paramKindName(ParamKind::Int);
    return integerFits<B>(v) ? nullptr : "an integer in range";
  } else if constexpr (std::is_floating_point_v<B>) {
    return v.is_number() ? nullptr : paramKindName(ParamKind::Float);
  } else {
    static_assert(std::is_same_v<B, std::string>, "operations take numbers, flags or texts");
    return v.is_string() ? nullptr : paramKindName(ParamKind::Text);
  }
}

// The value of a `v` that paramMismatch<P> accepted.
template <class P>
std::remove_cvref_t<P> paramValue(const nlohmann::json& v) {
  using B = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<B, bool>) {
    return v.is_boolean() ? v.get<bool>() : v.get<long long>() == 1;
  } else {
    return v.get<B>();
  }
}

// A runner argument as the JSON value a parameter of `kind` takes: a whole decimal number in int
// range, a finite number, true, false, 1 or 0, or the text itself. Throws ArgumentError.
nlohmann::json paramFromText(const std::string& text, ParamKind kind);

// The whole text read as a finite number (as strtod reads it), or nothing.
std::optional<double> numberFromText(const std::string& text);

}  // namespace varnok
