// Typed text is built from pieces, so that every burst mixes plain letters with the characters
// that break naive code: multi-byte letters, marks that combine, text that runs right to left,
// quotes and markup that a server or a format string could mistake for its own.
#include "MonkeyText.hpp"

#include <array>
#include <string_view>

namespace varnok::monkey {

namespace {

constexpr std::array<std::string_view, 24> kPieces = {
    "a",
    "Zoë",
    "Bob",
    "42",
    " ",
    "  ",
    "_",
    "-",
    ".",
    "\xC3\xA7\xC5\x9F\xC4\x9F\xC4\xB0\xC4\xB1",      // Turkish letters
    "\xCE\x96\xCF\x89\xCE\xAE",                      // Greek
    "\xC4\x83\xC8\x9B\xC8\x99",                      // Romanian
    "\xF0\x9F\x8E\xB3\xF0\x9F\x8F\x80",              // emoji, four bytes each
    "e\xCC\x81\xCC\x81",                             // combining accents
    "\xE2\x80\x8F\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",  // right-to-left mark and Hebrew
    "\xE2\x80\x8B",                                  // zero-width space
    "\xEF\xBF\xBD",                                  // replacement character
    "'",
    "\"",
    "\\",
    "%s%n%d",
    "'; DROP TABLE players; --",
    "<b>&amp;</b>",
    "../../etc/passwd",
};

}  // namespace

std::string randomTypedText(std::mt19937_64& rng) {
  std::uniform_int_distribution<size_t> piece(0, kPieces.size() - 1);
  // Now and then a run far longer than any field allows.
  size_t count = std::uniform_int_distribution<int>(0, 9)(rng) == 0
                     ? std::uniform_int_distribution<size_t>(40, 120)(rng)
                     : std::uniform_int_distribution<size_t>(1, 4)(rng);
  std::string text;
  for (size_t i = 0; i < count; ++i) text += kPieces[piece(rng)];
  return text;
}

}  // namespace varnok::monkey
