// Texts drawn with DejaVu Sans through SDL2_ttf: each text is rasterised once at the pixel size
// it is shown at, wrapped at words and shrunk until it fits its box, and kept while it is used.
#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "platform/gfx/desktop/GlTexture.hpp"

namespace varnok {

class TextCache {
 public:
  static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // Throws std::runtime_error when the font cannot be opened.
  explicit TextCache(std::filesystem::path font = kFontPath);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The text in white, fitted into a box of the given window pixels, starting from
  // `pixelSize` and getting smaller when it must. `align` is left, center or right. With
  // `halo` each letter gets a thin dark rim, so that a light text stands out on any colour.
  const GlTexture* text(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                        const std::string& align, bool halo = false);
  // True when text() with these arguments would answer without rasterising.
  bool ready(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
             const std::string& align, bool halo = false) const;
  // Whether that text, as fitted, had to break a word across two lines (a word wider than its box).
  bool splitsWord(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                  const std::string& align, bool halo = false) const;
  // Width in window pixels of one line of text at that size (for the caret).
  int lineWidth(const std::string& text, int pixelSize);
  // Frees the texts not drawn for a while.
  void endFrame();

 private:
  using Key = std::tuple<std::string, int, int, int, std::string, bool>;
  struct Entry {
    GlTexture texture;
    uint64_t lastUsed = 0;
    bool splitsWord = false;
  };
  TTF_Font* font(int pixelSize);
  SDL_Surface* fitted(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                      int wrapAlign, bool& splitsWord);
  SDL_Surface* haloed(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                      int wrapAlign, bool& splitsWord);

  std::filesystem::path path_;
  std::map<int, TTF_Font*> fonts_;
  std::map<Key, Entry> texts_;
  uint64_t frame_ = 0;
};

}  // namespace varnok
