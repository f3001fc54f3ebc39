// Fitting a text: one line at the asked size when it fits, else wrapped at words, else a tenth
// smaller and again, down to a third of the size, where whatever is left is shown as it is.
#include "platform/gfx/desktop/TextCache.hpp"

#include <algorithm>
#include <stdexcept>

namespace varnok {

namespace {

constexpr uint64_t kTextKeepFrames = 180;  // a text unused this long is freed
constexpr int kSmallestShare = 3;      // shrink down to a third of the asked size
const SDL_Color kWhite{255, 255, 255, 255};

int wrapAlignFor(const std::string& align) {
  if (align == "left") return TTF_WRAPPED_ALIGN_LEFT;
  if (align == "right") return TTF_WRAPPED_ALIGN_RIGHT;
  return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

TextCache::TextCache(std::filesystem::path font) : path_(std::move(font)) {
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("SDL2_ttf: ") + TTF_GetError());
  if (!this->font(32)) throw std::runtime_error("cannot open the font " + path_.string() + ": " + TTF_GetError());
}

TextCache::~TextCache() {
  texts_.clear();
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* TextCache::font(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 400);
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path_.c_str(), pixelSize);
  if (f) fonts_.emplace(pixelSize, f);
  return f;
}

bool TextCache::wordWiderThan(TTF_Font* f, const std::string& text, int width) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(" \n", start);
    if (end == std::string::npos) end = text.size();
    int w = 0, h = 0;
    if (end > start && TTF_SizeUTF8(f, text.substr(start, end - start).c_str(), &w, &h) == 0 && w > width) return true;
    start = end + 1;
  }
  return false;
}

SDL_Surface* TextCache::fitted(const std::string& text, int pixelSize, int boxWidth, int boxHeight, int wrapAlign,
                               bool& splitsWord) {
  splitsWord = false;
  int smallest = std::max(4, pixelSize / kSmallestShare);
  bool breaks = text.find('\n') != std::string::npos;
  for (int size = pixelSize;; size = std::max(smallest, size * 9 / 10)) {
    TTF_Font* f = font(size);
    if (!f) return nullptr;
    bool last = size == smallest;
    int w = 0, h = 0;
    if (!breaks && TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0 && ((w <= boxWidth && h <= boxHeight) || last))
      if (w <= boxWidth || last) return TTF_RenderUTF8_Blended(f, text.c_str(), kWhite);
    TTF_SetFontWrappedAlign(f, wrapAlign);
    SDL_Surface* wrapped = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), kWhite, static_cast<Uint32>(std::max(boxWidth, 1)));
    if (!wrapped || last || (wrapped->h <= boxHeight && wrapped->w <= boxWidth)) {
      splitsWord = wrapped && wordWiderThan(f, text, std::max(boxWidth, 1));
      return wrapped;
    }
    SDL_FreeSurface(wrapped);
  }
}

const GlTexture* TextCache::text(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                                 const std::string& align) {
  Key key{text, pixelSize, boxWidth, boxHeight, align};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    bool splits = false;
    SDL_Surface* surface = fitted(text, pixelSize, boxWidth, boxHeight, wrapAlignFor(align), splits);
    it = texts_.emplace(key, Entry{GlTexture(surface), 0, splits}).first;
    if (surface) SDL_FreeSurface(surface);
  }
  it->second.lastUsed = frame_;
  return it->second.texture.valid() ? &it->second.texture : nullptr;
}

bool TextCache::splitsWord(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                           const std::string& align) const {
  auto it = texts_.find(Key{text, pixelSize, boxWidth, boxHeight, align});
  return it != texts_.end() && it->second.splitsWord;
}

int TextCache::lineWidth(const std::string& text, int pixelSize) {
  TTF_Font* f = font(pixelSize);
  int w = 0, h = 0;
  if (!f || text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

void TextCache::endFrame() {
  ++frame_;
  std::erase_if(texts_, [&](const auto& entry) { return frame_ - entry.second.lastUsed > kTextKeepFrames; });
}

}  // namespace varnok
