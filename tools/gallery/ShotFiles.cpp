// SDL2_image decodes the PNGs, converted to RGBA bytes whatever format they were saved in.
#include "ShotFiles.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>

namespace varnok::gallery {

// Brings a screenshot's pictures and its interface tree into memory. loadShot() finds the
// companion files with besideShot(), loads the three pictures, then parses the JSON, and stops at
// the first failure with the reason in `why`; `out` may then be partly filled. loadPicture()
// converts to ABGR8888, which on a little-endian machine lies in memory as R, G, B, A, the order
// Picture expects.
bool loadPicture(const std::filesystem::path& file, Picture& out, std::string& why) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    why = "cannot read " + file.string() + ": " + IMG_GetError();
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    why = "cannot convert " + file.string() + ": " + SDL_GetError();
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
  // Row by row, because a surface's pitch may be longer than width * 4 while Picture has no
  // padding.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4,
                static_cast<const uint8_t*>(rgba->pixels) +
                    static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                static_cast<size_t>(rgba->w) * 4);
  SDL_FreeSurface(rgba);
  return true;
}

std::filesystem::path besideShot(const std::filesystem::path& png, const std::string& suffix) {
  std::filesystem::path beside = png;
  beside.replace_extension();
  beside += suffix;
  return beside;
}

bool loadShot(const std::filesystem::path& png, ShotLayers& out, std::string& why) {
  if (!loadPicture(png, out.frame, why) ||
      !loadPicture(besideShot(png, ".backdrop.png"), out.backdrop, why) ||
      !loadPicture(besideShot(png, ".text.png"), out.textMask, why))
    return false;
  std::ifstream in(besideShot(png, ".ui.json"));
  // Exceptions are off, so malformed JSON comes back discarded and is caught below.
  out.tree = nlohmann::json::parse(in, nullptr, false);
  if (!in || out.tree.is_discarded() || !out.tree.is_object()) {
    why = "cannot read the interface tree " + besideShot(png, ".ui.json").string();
    return false;
  }
  return true;
}

}  // namespace varnok::gallery
