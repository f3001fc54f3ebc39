// Fitting a text (TextFit): one line at the asked size when it fits, else lines broken between
// words, never inside one, else smaller until it fits its box.
#include "platform/gfx/desktop/TextCache.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/gfx/desktop/TextFit.hpp"

namespace varnok {

namespace {

constexpr uint64_t kTextKeepFrames = 180;  // a text unused this long is freed
const SDL_Color kWhite{255, 255, 255, 255};
const SDL_Color kHaloInk{20, 26, 40, 255};  // the rim round light letters
constexpr Uint8 kHaloAlpha = 190;           // each shifted copy; where they overlap the rim is dark
constexpr int kHaloShare = 20;              // rim width: a twentieth of the size, at least a pixel

int wrapAlignFor(const std::string& align) {
  if (align == "left") return TTF_WRAPPED_ALIGN_LEFT;
  if (align == "right") return TTF_WRAPPED_ALIGN_RIGHT;
  return TTF_WRAPPED_ALIGN_CENTER;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += (out.empty() ? "" : "\n") + line;
  return out;
}

}  // namespace

TextCache::TextCache(std::filesystem::path font) : path_(std::move(font)) {
  if (!TTF_WasInit() && TTF_Init() != 0)
    throw std::runtime_error(std::string("SDL2_ttf: ") + TTF_GetError());
  if (!this->font(32))
    throw std::runtime_error("cannot open the font " + path_.string() + ": " + TTF_GetError());
}

TextCache::~TextCache() {
  texts_.clear();
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* TextCache::font(int pixelSize) {
  // Clamping comes before the lookup, so sizes 400 and 500 share one font.
  pixelSize = std::clamp(pixelSize, 4, 400);
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path_.c_str(), pixelSize);
  if (f) fonts_.emplace(pixelSize, f);
  return f;
}

SDL_Surface* TextCache::fitted(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                               int wrapAlign, bool& splitsWord) {
  TextFit fit =
      fitText([this](int size) { return font(size); }, text, pixelSize, boxWidth, boxHeight);
  TTF_Font* f = font(fit.pixelSize);
  if (!f) return nullptr;
  splitsWord = fit.lines.empty();
  if (fit.lines.empty())  // too long even at the smallest size: shown as it is, wrapped anywhere
    return TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), kWhite,
                                          static_cast<Uint32>(std::max(boxWidth, 1)));
  if (fit.lines.size() == 1) return TTF_RenderUTF8_Blended(f, fit.lines.front().c_str(), kWhite);
  TTF_SetFontWrappedAlign(f, wrapAlign);
  // A wrap length of 0 breaks only at the line breaks put in between the words.
  return TTF_RenderUTF8_Blended_Wrapped(f, joined(fit.lines).c_str(), kWhite, 0);
}

// The white letters over copies of them in ink, shifted a rim's width each way; the text is
// fitted into the box less the rim, so that with it the whole still fits.
SDL_Surface* TextCache::haloed(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                               int wrapAlign, bool& splitsWord) {
  int rim = std::max(1, pixelSize / kHaloShare);
  SDL_Surface* letters = fitted(text, pixelSize, std::max(1, boxWidth - 2 * rim),
                                std::max(1, boxHeight - 2 * rim), wrapAlign, splitsWord);
  if (!letters) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, letters->w + 2 * rim, letters->h + 2 * rim,
                                                    32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return letters;
  SDL_FillRect(out, nullptr, 0);
  SDL_SetSurfaceBlendMode(letters, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceColorMod(letters, kHaloInk.r, kHaloInk.g, kHaloInk.b);
  SDL_SetSurfaceAlphaMod(letters, kHaloAlpha);
  for (int dy = -rim; dy <= rim; dy += rim)
    for (int dx = -rim; dx <= rim; dx += rim) {
      SDL_Rect at{rim + dx, rim + dy, 0, 0};
      if (dx != 0 || dy != 0) SDL_BlitSurface(letters, nullptr, out, &at);
    }
  SDL_SetSurfaceColorMod(letters, 255, 255, 255);
  SDL_SetSurfaceAlphaMod(letters, 255);
  SDL_Rect at{rim, rim, 0, 0};
  SDL_BlitSurface(letters, nullptr, out, &at);
  SDL_FreeSurface(letters);
  return out;
}

const GlTexture* TextCache::text(const std::string& text, int pixelSize, int boxWidth,
                                 int boxHeight, const std::string& align, bool halo) {
  Key key{text, pixelSize, boxWidth, boxHeight, align, halo};
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    int wrapAlign = wrapAlignFor(align);
    bool splits = false;
    SDL_Surface* surface = halo ? haloed(text, pixelSize, boxWidth, boxHeight, wrapAlign, splits)
                                : fitted(text, pixelSize, boxWidth, boxHeight, wrapAlign, splits);
    it = texts_.emplace(key, Entry{GlTexture(surface), 0, splits}).first;
    if (surface) SDL_FreeSurface(surface);
  }
  it->second.lastUsed = frame_;
  return it->second.texture.valid() ? &it->second.texture : nullptr;
}

bool TextCache::ready(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                      const std::string& align, bool halo) const {
  return texts_.count(Key{text, pixelSize, boxWidth, boxHeight, align, halo}) > 0;
}

bool TextCache::splitsWord(const std::string& text, int pixelSize, int boxWidth, int boxHeight,
                           const std::string& align, bool halo) const {
  auto it = texts_.find(Key{text, pixelSize, boxWidth, boxHeight, align, halo});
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
  std::erase_if(
      texts_, [&](const auto& entry) { return frame_ - entry.second.lastUsed > kTextKeepFrames; });
}

}  // namespace varnok
