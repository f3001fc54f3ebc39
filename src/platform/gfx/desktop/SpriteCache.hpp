// Pictures from assets/art/<name>.svg through SDL2_image, rasterised once at the size they are
// drawn (again only when that size changes much), or from <name>.png where there is no SVG (the
// rendered practice pictures). A missing picture gives nullptr, and one debug line the first
// time, so the caller draws a tinted rectangle instead.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/gfx/desktop/GlTexture.hpp"

namespace varnok {

class SpriteCache {
 public:
  explicit SpriteCache(std::filesystem::path artDir);

  const GlTexture* picture(const std::string& name, int pixelWidth, int pixelHeight);
  // True when picture() of that size would answer without rasterising (made, or known missing).
  bool ready(const std::string& name, int pixelWidth, int pixelHeight) const;

 private:
  struct Entry {
    GlTexture texture;
    int width = 0, height = 0;  // the size it was rasterised for
  };
  const std::vector<char>* source(const std::string& name);

  std::filesystem::path artDir_;
  std::map<std::string, std::vector<char>> sources_;
  std::set<std::string> rasters_;  // names whose source is a PNG, drawn at its own size
  std::set<std::string> missing_;
  std::map<std::string, Entry> pictures_;
};

}  // namespace varnok
