// Username rules. Names are shown on other players' screens, so only letters (ASCII, Latin-1,
// Latin Extended-A, Romanian and Greek), digits and "_-." are allowed: no spaces or controls.
#include "rules/Usernames.hpp"

#include "platform/net/Utf8.hpp"

namespace varnok::server {
namespace {

// Decides whether a proposed username is acceptable and builds the key by which names can be
// compared. Both paths decode UTF-8 first, so the character tests and the folding work on code
// points. The check stops at the first broken rule and names it by its Text; the key folds
// capitals and some variant letters, so spellings that differ only in these become equal.
bool asciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool digit(char32_t c) { return c >= '0' && c <= '9'; }

bool otherLetter(char32_t c) {
  return (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) || (c >= 0x100 && c <= 0x17F) ||
         (c >= 0x218 && c <= 0x21B) || c == 0x386 || (c >= 0x388 && c <= 0x38A) || c == 0x38C ||
         (c >= 0x38E && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3CE);
}

bool nameCharacter(char32_t c) {
  return asciiLetter(c) || digit(c) || otherLetter(c) || c == '_' || c == '-' || c == '.';
}

// Latin Extended-A pairs capitals and small letters at even/odd or odd/even code points.
char32_t foldLatinExtendedA(char32_t c) {
  if (c == 0x130 || c == 0x131) return 'i';
  if (c == 0x178) return 0xFF;
  if (c == 0x17F) return 's';
  // With capitals at even points, 0x11E (Ğ) becomes 0x11F. The ranges leave out 0x138 and 0x149,
  // which have no partner.
  bool evenUpper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if (evenUpper && c % 2 == 0) return c + 1;
  if (oddUpper && c % 2 == 1) return c + 1;
  return c;
}

char32_t foldGreek(char32_t c) {
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 0x25;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 0x3F;
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
  // Final sigma takes the key of ordinary sigma.
  if (c == 0x3C2) return 0x3C3;
  return c;
}

char32_t fold(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c >= 0x100 && c <= 0x17F) return foldLatinExtendedA(c);
  if (c >= 0x218 && c <= 0x21B) return c % 2 == 0 ? c + 1 : c;
  if (c >= 0x386 && c <= 0x3C2) return foldGreek(c);
  return c;
}

}  // namespace

std::optional<Text> usernameProblem(std::string_view name) {
  auto codePoints = utf8Decode(name);
  if (!codePoints) return Text::usernameNotLetters;
  // Counts code points, not bytes: a Greek letter takes two bytes but counts once.
  if (codePoints->size() < kMinNameLength || codePoints->size() > kMaxNameLength)
    return Text::usernameLength;
  bool hasLetterOrDigit = false;
  for (char32_t c : *codePoints) {
    if (!nameCharacter(c)) return Text::usernameCharacters;
    hasLetterOrDigit = hasLetterOrDigit || asciiLetter(c) || digit(c) || otherLetter(c);
  }
  if (!hasLetterOrDigit) return Text::usernameNeedsLetter;
  return std::nullopt;
}

std::string nameKey(std::string_view text) {
  auto codePoints = utf8Decode(text);
  // Text that does not decode is returned unfolded, so the caller still gets a key.
  if (!codePoints) return std::string(text);
  for (char32_t& c : *codePoints) c = fold(c);
  return utf8Encode(*codePoints);
}

std::string generatedUsername(std::mt19937_64& random, int digits) {
  std::string number;
  std::uniform_int_distribution<int> digit(0, 9);
  for (int i = 0; i < digits; ++i) number += static_cast<char>('0' + digit(random));
  return "Player" + number;
}

}  // namespace varnok::server
