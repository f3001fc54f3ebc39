// varnok-icons SVG OUTDIR SIZE...: draws the game's icon at each size into
// OUTDIR/<size>x<size>/apps/varnok.png, the layout of the hicolor icon theme. The build runs it
// for the installed icons; the pictures are made, never kept in the sources.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int kSmallestIcon = 16, kLargestIcon = 1024;

bool parseSize(const char* text, int& size) {
  try {
    std::size_t used = 0;
    size = std::stoi(text, &used);
    return text[used] == '\0' && size >= kSmallestIcon && size <= kLargestIcon;
  } catch (const std::exception&) {
    return false;
  }
}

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
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::puts("usage: varnok-icons SVG OUTDIR SIZE...\nDraws SVG at each SIZE (16 to 1024) into OUTDIR/SIZExSIZE/apps/varnok.png.");
    return 0;
  }
  if (argc < 4) {
    std::fputs("usage: varnok-icons SVG OUTDIR SIZE...\n", stderr);
    return 2;
  }
  int sizes[64];
  int count = 0;
  for (int i = 3; i < argc; ++i) {
    if (count == 64 || !parseSize(argv[i], sizes[count])) {
      std::fprintf(stderr, "varnok-icons: %s is not an icon size from %d to %d\n", argv[i], kSmallestIcon, kLargestIcon);
      return 2;
    }
    ++count;
  }
  IMG_Init(IMG_INIT_PNG);
  bool ok = true;
  for (int i = 0; i < count; ++i) ok = writeIcon(argv[1], argv[2], sizes[i]) && ok;
  IMG_Quit();
  return ok ? 0 : 1;
}
