// The game's font against the game's texts: DejaVu Sans has a glyph for every letter of the
// text catalogue in all five languages (Greek, Turkish and Romanian included), so no text
// shows the empty boxes of missing letters; and how a text is fitted to its box.
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "localisation/textCatalogue.hpp"
#include "platform/gfx/desktop/TextCache.hpp"
#include "platform/gfx/desktop/TextFit.hpp"

namespace varnok {
namespace {

// The code points of a UTF-8 text (the catalogue is well-formed UTF-8).
std::set<char32_t> codePoints(const char* text) {
  std::set<char32_t> out;
  for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p;) {
    int extra = *p >= 0xF0 ? 3 : *p >= 0xE0 ? 2 : *p >= 0xC0 ? 1 : 0;
    char32_t c = extra ? *p & (0x3F >> extra) : *p;
    ++p;
    for (int i = 0; i < extra && *p; ++i, ++p) c = c << 6 | (*p & 0x3F);
    out.insert(c);
  }
  return out;
}

TEST(Font, HasAGlyphForEveryLetterOfTheTextCatalogue) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* font = TTF_OpenFont(TextCache::kFontPath, 32);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  std::set<char32_t> letters;
  for (const CatalogueText& row : textCatalogue())
    for (const char* text : {row.en, row.tr, row.es, row.gr, row.ro})
      letters.merge(codePoints(text));
  // The catalogue does hold the letters the font was chosen for.
  for (char32_t c : {U'Ω', U'ş', U'ğ', U'ı', U'ț', U'ă', U'ñ'})
    EXPECT_TRUE(letters.count(c)) << static_cast<uint32_t>(c);
  std::string missing;
  for (char32_t c : letters)
    if (c >= 0x20 && !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
      missing += std::to_string(c) + " ";
  EXPECT_EQ(missing, "");
  TTF_CloseFont(font);
  TTF_Quit();
}

// Texts fitted to their boxes: broken only between words, smaller where a word or the lines
// would not fit, and every line within the box.
class Fitting : public ::testing::Test {
 protected:
  Fitting() { EXPECT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  ~Fitting() override {
    for (auto& [size, f] : fonts) TTF_CloseFont(f);
  }
  TextFit fit(const std::string& text, int size, int width, int height) {
    return fitText(
        [this](int px) {
          return fonts.count(px) ? fonts[px] : fonts[px] = TTF_OpenFont(TextCache::kFontPath, px);
        },
        text, size, width, height);
  }
  int width(const std::string& text, int size) {
    int w = 0, h = 0;
    TTF_SizeUTF8(fonts.at(size), text.c_str(), &w, &h);
    return w;
  }
  std::map<int, TTF_Font*> fonts;
};

TEST_F(Fitting, BreaksOnlyBetweenWordsAndShrinksUntilEveryLineFits) {
  struct Case {
    const char* text;
    int width, height;
    std::vector<std::string> lines;  // empty: only checked to fit
    bool smaller;
  };
  const Case cases[] = {
      {"PLAY", 400, 100, {"PLAY"}, false},
      {"YOU WON THE CUP", 300, 200, {}, false},
      {"ΟΛΟΚΛΗΡΩΜΕΝΑ", 250, 100, {"ΟΛΟΚΛΗΡΩΜΕΝΑ"}, true},  // one word: smaller, never broken
      {"ΣΥΓΧΑΡΗΤΗΡΙΑ ΚΕΡΔΙΣΑΤΕ", 300, 60, {}, true},       // two lines would not fit the height
      {"first\nsecond", 600, 200, {"first", "second"}, false},
  };
  for (const Case& c : cases) {
    TextFit f = fit(c.text, 48, c.width, c.height);
    ASSERT_FALSE(f.lines.empty()) << c.text;
    if (!c.lines.empty()) {
      EXPECT_EQ(f.lines, c.lines) << c.text;
    }
    EXPECT_EQ(f.pixelSize < 48, c.smaller) << c.text;
    std::string rejoined;
    for (const std::string& line : f.lines) {
      EXPECT_LE(width(line, f.pixelSize), c.width) << c.text << ": " << line;
      rejoined += (rejoined.empty() ? "" : " ") + line;
    }
    std::string flat = c.text;
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    EXPECT_EQ(rejoined, flat) << "no word was cut or lost";
    TTF_Font* font = fonts.at(f.pixelSize);
    EXPECT_LE(TTF_FontHeight(font) + static_cast<int>(f.lines.size() - 1) * TTF_FontLineSkip(font),
              c.height)
        << c.text;
  }
}

}  // namespace
}  // namespace varnok
