// The browser build reads doubles with strtodChars (its libc++ has no floating-point from_chars):
// it must take and refuse exactly what std::from_chars does, stop at the same character and give
// the same value, or a setting would read differently in the page than on the desktop.
#include "platform/base/NumberChars.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace varnok {
namespace {

TEST(NumberChars, StrtodReadsAsFromCharsDoes) {
  const char* cases[] = {"0",      "2.5", "-2.5",  "+2.5",    " 2.5", "2.5 ",     "1e3",   "1e",
                         "1e+",    ".5",  "5.",    "-",       "--1",  "-+1",      "",      "0x10",
                         "-0x1p3", "0X1", "inf",   "-inf",    "nan",  "infinity", "1e400", "-1e400",
                         "1e-400", "abc", "12abc", "3.25e-2", "007",  "1,5",      "\t1",   "-0"};
  for (const char* text : cases) {
    SCOPED_TRACE(std::string("\"") + text + "\"");
    const char* last = text + std::strlen(text);
    double expected = -7, got = -7;
    std::from_chars_result want = std::from_chars(text, last, expected);
    std::from_chars_result have = strtodChars(text, last, got);
    EXPECT_EQ(have.ec, want.ec);
    if (want.ec == std::errc::invalid_argument) continue;  // where it stops is unspecified then
    EXPECT_EQ(have.ptr - text, want.ptr - text);
    if (want.ec != std::errc()) continue;
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_EQ(got, expected);
      EXPECT_EQ(std::signbit(got), std::signbit(expected));
    }
  }
}

}  // namespace
}  // namespace varnok
