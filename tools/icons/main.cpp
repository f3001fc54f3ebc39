// varnok-icons SVG OUTDIR SIZE...: draws the game's icon at each size into
// OUTDIR/<size>x<size>/apps/varnok.png, the layout of the hicolor icon theme. The build runs it
// for the installed icons; the pictures are made, never kept in the sources.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/cli/CommandLine.hpp"

namespace {

constexpr int kSmallestIcon = 16, kLargestIcon = 1024;

// One size: the SVG drawn at that size, written beside and renamed into place.
bool writeIcon(const std::string& svg, const std::filesystem::path& outDir, int size) {
  SDL_RWops* rw = SDL_RWFromFile(svg.c_str(), "rb");
  SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!icon) {
    std::fprintf(stderr, "varnok-icons: cannot draw %s: %s\n", svg.c_str(), SDL_GetError());
    return false;
  }
  std::string name = std::to_string(size) + "x" + std::to_string(size);
  std::filesystem::path dir = outDir / name / "apps";
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  std::filesystem::path partial = dir / "varnok.png.partial";
  bool saved = !error && IMG_SavePNG(icon, partial.string().c_str()) == 0;
  SDL_FreeSurface(icon);
  if (saved) std::filesystem::rename(partial, dir / "varnok.png", error);
  if (!saved || error) {
    std::fprintf(stderr, "varnok-icons: cannot write %s\n", (dir / "varnok.png").string().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string svg;
  std::filesystem::path outDir;
  std::vector<int> sizes;
  varnok::cli::CommandLine line("varnok-icons",
                                "Draws SVG at each SIZE into OUTDIR/SIZExSIZE/apps/varnok.png.");
  line.app().add_option("SVG", svg, "The icon's SVG file")->required()->check(CLI::ExistingFile);
  line.app().add_option("OUTDIR", outDir, "The icon theme folder to write into")->required();
  line.app()
      .add_option("SIZE", sizes, "Sizes in pixels")
      ->required()
      ->check(CLI::Range(kSmallestIcon, kLargestIcon));
  if (std::optional<int> status = line.parse(argc, argv)) return *status;
  IMG_Init(IMG_INIT_PNG);
  bool ok = true;
  for (int size : sizes) ok = writeIcon(svg, outDir, size) && ok;
  IMG_Quit();
  return ok ? 0 : 1;
}
