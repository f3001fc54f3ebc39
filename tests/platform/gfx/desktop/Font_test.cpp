// The game's font against the game's texts: DejaVu Sans has a glyph for every letter of the
// text catalogue in all five languages (Greek, Turkish and Romanian included), so no text
// shows the empty boxes of missing letters.
#include <SDL_ttf.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "localisation/textCatalogue.hpp"
#include "platform/gfx/desktop/TextCache.hpp"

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
    for (const char* text : {row.en, row.tr, row.es, row.gr, row.ro}) letters.merge(codePoints(text));
  // The catalogue does hold the letters the font was chosen for.
  for (char32_t c : {U'Ω', U'ş', U'ğ', U'ı', U'ț', U'ă', U'ñ'}) EXPECT_TRUE(letters.count(c)) << static_cast<uint32_t>(c);
  std::string missing;
  for (char32_t c : letters)
    if (c >= 0x20 && !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) missing += std::to_string(c) + " ";
  EXPECT_EQ(missing, "");
  TTF_CloseFont(font);
  TTF_Quit();
}

}  // namespace
}  // namespace varnok
