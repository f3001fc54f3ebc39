// UTF-8 as the game's input fields and its server read it: well-formed text of every sequence
// length and at the edges of each range, and damaged text, where each bad byte counts as one
// character for the game and makes the whole text refused by the server.
#include "platform/net/Utf8.hpp"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace varnok {
namespace {

struct LengthCase {
  const char* label;
  std::string text;
  std::size_t length;
  bool valid;
};

TEST(Utf8, LengthAndValidity) {
  const LengthCase cases[] = {
      {"empty", "", 0, true},
      {"ascii", "Bob 3", 5, true},
      {"two-byte", "Zo\xC3\xAB", 3, true},
      {"three-byte", "\xE2\x82\xAC", 1, true},
      {"four-byte", "\xF0\x9F\x98\x80!", 2, true},
      {"Greek and Turkish", "\xCE\xB1\xCE\xB2 \xC4\x9F\xC5\x9F", 5, true},
      {"stray continuation", "\x80", 1, false},
      {"lead byte at end", "a\xC3", 2, false},
      {"cut three-byte", "\xE2\x82", 2, false},
      {"overlong slash", "\xC0\xAF", 2, false},
      {"overlong three-byte", "\xE0\x80\xAF", 3, false},
      {"surrogate", "\xED\xA0\x80", 3, false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 4, false},
      {"0xFF between letters",
       "a\xFF"
       "b",
       3, false},
      {"valid after invalid", "\xFF\xC3\xAB", 2, false},
      {"smallest of each length", "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80", 3, true},
      {"U+D7FF and U+E000 beside the surrogates", "\xED\x9F\xBF\xEE\x80\x80", 2, true},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", 1, true},
      {"overlong two-byte C1", "\xC1\xBF", 2, false},
      {"overlong four-byte", "\xF0\x8F\xBF\xBF", 4, false},
      {"lead byte F5", "\xF5\x80\x80\x80", 4, false},
      {"low surrogate", "\xED\xBF\xBF", 3, false},
      {"four-byte cut after three", "ab\xF0\x9F\x98", 5, false},
      {"continuation missing mid-sequence", "\xE2\x28\xA1", 3, false},
      {"NUL is a character", std::string("a\0b", 3), 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(utf8Length(c.text), c.length);
    EXPECT_EQ(utf8Valid(c.text), c.valid);
    // The server's decoding refuses exactly what validation refuses, and counts alike.
    std::optional<std::u32string> decoded = utf8Decode(c.text);
    EXPECT_EQ(decoded.has_value(), c.valid);
    if (decoded) {
      EXPECT_EQ(decoded->size(), c.length);
      EXPECT_EQ(utf8Encode(*decoded), c.text);
    }
  }
}

TEST(Utf8, DecodesEachSequenceLengthToItsCodePoint) {
  EXPECT_EQ(utf8Decode("A\xC3\xAB\xE2\x82\xAC\xF0\x9F\x98\x80"),
            std::u32string(U"A\u00EB\u20AC\U0001F600"));
  EXPECT_EQ(utf8Decode("\xF4\x8F\xBF\xBF"), std::u32string(U"\U0010FFFF"));
  EXPECT_EQ(utf8Encode(U"\u0130stanbul \u03A9"), "\xC4\xB0stanbul \xCE\xA9");
}

TEST(Utf8, TruncateKeepsWholeCharacters) {
  struct Case {
    std::string text;
    std::size_t max;
    std::string expected;
  };
  const Case cases[] = {
      {"Zo\xC3\xAB 1", 3, "Zo\xC3\xAB"},
      {"Zo\xC3\xAB", 2, "Zo"},
      {"\xE2\x82\xAC\xE2\x82\xAC", 1, "\xE2\x82\xAC"},
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 1, "\xF0\x9F\x98\x80"},
      {"abc", 0, ""},
      {"abc", 10, "abc"},
      {"", 3, ""},
      // Damaged bytes are single characters, so a cut may fall between them.
      {"\xE2\x82"
       "ab",
       1, "\xE2"},
      {"\xFF\xC3\xAB"
       "x",
       2, "\xFF\xC3\xAB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text) + " to " + std::to_string(c.max));
    std::string cut = utf8Truncate(c.text, c.max);
    EXPECT_EQ(cut, c.expected);
    EXPECT_LE(utf8Length(cut), c.max);
  }
}

TEST(Utf8, RepairReplacesOnlyBadBytes) {
  EXPECT_EQ(utf8Repair("Zo\xC3\xAB"), "Zo\xC3\xAB");
  EXPECT_EQ(utf8Repair("a\xFF"
                       "b\xE2\x82"),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_TRUE(utf8Valid(utf8Repair("\xC0\xAF\xED\xA0\x80")));
}

}  // namespace
}  // namespace varnok
