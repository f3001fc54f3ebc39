// Makes the browser page's copies of the practice pictures: each PNG of a folder read, scaled to
// SIZE pixels a side and written beside the others as a JPEG of QUALITY (1 to 100). The 90 pictures
// are 4.4 MB of PNG, more than the whole page may weigh; as JPEGs they are a tenth of that.
// It is built for node with the browser build's own SDL2_image (stb_image to read, tiny_jpeg to
// write) and runs on the real file system, so the browser tree needs no host tool.
// Usage: node varnok-web-pictures.js IN_DIR OUT_DIR SIZE QUALITY
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

bool convert(const std::filesystem::path& in, const std::filesystem::path& out, int size,
             int quality) {
  SDL_Surface* picture = IMG_Load(in.c_str());
  if (!picture) {
    std::cerr << "web-pictures: cannot read " << in << ": " << IMG_GetError() << '\n';
    return false;
  }
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* source =
      scaled ? SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  bool ok = source && SDL_SoftStretchLinear(source, nullptr, scaled, nullptr) == 0 &&
            IMG_SaveJPG(scaled, out.c_str(), quality) == 0;
  if (!ok) std::cerr << "web-pictures: cannot write " << out << ": " << SDL_GetError() << '\n';
  SDL_FreeSurface(source);
  SDL_FreeSurface(scaled);
  SDL_FreeSurface(picture);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: varnok-web-pictures IN_DIR OUT_DIR SIZE QUALITY\n";
    return 2;
  }
  std::filesystem::path in = argv[1], out = argv[2];
  int size = std::atoi(argv[3]), quality = std::atoi(argv[4]);
  if (size < 8 || size > 4096 || quality < 1 || quality > 100) {
    std::cerr << "web-pictures: SIZE must be 8 to 4096 and QUALITY 1 to 100\n";
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  int done = 0, failed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(in, ec)) {
    if (entry.path().extension() != ".png") continue;
    std::filesystem::path target = out / entry.path().filename().replace_extension(".jpg");
    (convert(entry.path(), target, size, quality) ? done : failed)++;
  }
  if (ec) std::cerr << "web-pictures: cannot list " << in << ": " << ec.message() << '\n';
  std::cout << "web-pictures: " << done << " pictures written to " << out.string() << '\n';
  return failed || ec || done == 0 ? 1 : 0;
}
