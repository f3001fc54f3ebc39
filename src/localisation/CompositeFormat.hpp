// Fills the catalogue's composite format strings ("{0:D1}m {1:D2}s") with whole numbers,
// so every screen that shows a countdown formats the time texts the same way.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace varnok {

// "{n}" writes argument n in decimal and "{n:Dk}" (or "dk") pads it with leading zeros to at
// least k digits, after any minus sign; "{{" and "}}" are literal braces. Anything else,
// including a placeholder whose argument is missing, is copied unchanged: a damaged text
// shows as written instead of failing.
std::string formatText(std::string_view format, std::initializer_list<long long> args);

}  // namespace varnok
