// SVG files are read once and kept as text; a picture is rasterised again when it is drawn
// more than a fifth larger or smaller than before. Names that could leave the art folder are
// refused.
#include "platform/gfx/desktop/SpriteCache.hpp"

#include <SDL_image.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/base/DebugLog.hpp"

namespace varnok {

namespace {

// Turns a picture's name into a GL texture in two cached steps: `source` keeps the file's bytes,
// and `picture` decodes them into an SDL surface and uploads it. A request near the recorded size
// is answered from `pictures_`; another size decodes the kept bytes again without touching the
// disk. Names that fail at either step go into `missing_`, which stops further attempts to load
// them.
bool safeName(const std::string& name) {
  return !name.empty() && name.find("..") == std::string::npos && name.front() != '/' &&
         name.find('\\') == std::string::npos;
}

// A fifth in whole numbers: from 100, a want of 120 passes (20 * 5 = 100) and 121 does not (105).
bool closeEnough(int had, int want) { return had > 0 && std::abs(want - had) * 5 <= had; }

}  // namespace

SpriteCache::SpriteCache(std::filesystem::path artDir) : artDir_(std::move(artDir)) {}

const std::vector<char>* SpriteCache::source(const std::string& name) {
  if (auto it = sources_.find(name); it != sources_.end()) return &it->second;
  if (missing_.count(name)) return nullptr;
  std::filesystem::path file = artDir_ / (name + ".svg");
  std::ifstream in;
  if (safeName(name)) {
    in.open(file, std::ios::binary);
    // A raster picture is a PNG, or a JPEG where it was made smaller for the browser page.
    for (const char* raster : {".png", ".jpg"}) {
      // A successful open clears the failure left by the one before, so the order is SVG, PNG,
      // JPEG and the first one found wins.
      if (in || !std::filesystem::exists(artDir_ / (name + raster))) continue;
      in.open(artDir_ / (name + raster), std::ios::binary);
      rasters_.insert(name);
    }
  }
  if (!in) {
    missing_.insert(name);
    debugLog("picture \"" + name + "\": no " + file.string() + "; drawn as a plain rectangle");
    return nullptr;
  }
  // Map elements do not move, so the pointer holds until `picture` erases the entry.
  return &sources_.emplace(name, std::vector<char>(std::istreambuf_iterator<char>(in), {}))
              .first->second;
}

bool SpriteCache::ready(const std::string& name, int pixelWidth, int pixelHeight) const {
  if (missing_.count(name)) return true;
  auto it = pictures_.find(name);
  return it != pictures_.end() && closeEnough(it->second.width, std::max(pixelWidth, 1)) &&
         closeEnough(it->second.height, std::max(pixelHeight, 1));
}

const GlTexture* SpriteCache::picture(const std::string& name, int pixelWidth, int pixelHeight) {
  pixelWidth = std::max(pixelWidth, 1);
  pixelHeight = std::max(pixelHeight, 1);
  auto it = pictures_.find(name);
  if (it != pictures_.end() && closeEnough(it->second.width, pixelWidth) &&
      closeEnough(it->second.height, pixelHeight))
    return it->second.texture.valid() ? &it->second.texture : nullptr;
  const std::vector<char>* svg = source(name);
  if (!svg) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
  // The 0 leaves `rw` open after loading, so it is closed once below, whichever loader ran.
  SDL_Surface* surface = !rw                    ? nullptr
                         : rasters_.count(name) ? IMG_Load_RW(rw, 0)
                                                : IMG_LoadSizedSVG_RW(rw, pixelWidth, pixelHeight);
  if (rw) SDL_RWclose(rw);
  if (!surface) {
    missing_.insert(name);
    // `source` looks here before it looks in `missing_`, so bytes left behind would be decoded
    // again at each call.
    sources_.erase(name);
    debugLog("picture \"" + name + "\": cannot be read (" + IMG_GetError() +
             "); drawn as a plain rectangle");
    return nullptr;
  }
  Entry& entry = pictures_[name];
  entry.texture = GlTexture(surface);
  // The size asked for, not the surface's own: a raster ignores the request, and comparing its
  // real size would reload it at each draw.
  entry.width = pixelWidth;
  entry.height = pixelHeight;
  SDL_FreeSurface(surface);
  return entry.texture.valid() ? &entry.texture : nullptr;
}

}  // namespace varnok
