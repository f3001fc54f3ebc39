// Every SVG under assets/art loads through SDL2_image's SVG reader (nanosvg), as the renderer
// loads it, and keeps to what that reader draws: no text, gradients defined before use.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/TestSupport.hpp"

namespace varnok {
namespace {

// Collects the art files in a fixed order, scans each one's text for constructs the reader
// mishandles, then rasterises it at 96 by 96 and looks for a pixel that is not fully transparent.
// Problems are added as non-fatal failures, so one run names every bad file. A second test feeds
// small hand-written strings to the text checks, because a check that never fires would look the
// same as good art.
const std::filesystem::path kArt = std::filesystem::path(VARNOK_SOURCE_DIR) / "assets/art";

std::vector<std::filesystem::path> artFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kArt))
    if (entry.path().extension() == ".svg") files.push_back(entry.path());
  // Directory iteration has no specified order; sorting keeps the failure list the same from run
  // to run.
  std::sort(files.begin(), files.end());
  return files;
}

bool anyPixelShows(SDL_Surface* surface) {
  // RGBA32 means the bytes R, G, B, A in memory on either endianness, so alpha is at offset 3 of
  // each 4-byte pixel.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  bool shows = false;
  const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
  // Rows are pitch bytes apart, which can be more than w * 4. With a pitch of 384, the alpha of
  // x=2, y=1 is at 384 + 8 + 3 = 395.
  for (int y = 0; y < rgba->h && !shows; ++y)
    for (int x = 0; x < rgba->w && !shows; ++x) shows = pixels[y * rgba->pitch + x * 4 + 3] > 0;
  SDL_FreeSurface(rgba);
  return shows;
}

// Where the reader would fail quietly: it skips text, and a gradient referenced before its
// <defs> draws as black.
std::vector<std::string> readerProblems(const std::string& svg) {
  std::vector<std::string> problems;
  if (svg.find("<svg") == std::string::npos) problems.push_back("no <svg> element");
  if (svg.find("viewBox=\"") == std::string::npos) problems.push_back("no viewBox");
  if (svg.find("<text") != std::string::npos) problems.push_back("a <text> element");
  size_t firstUse = svg.find("url(#");
  // A file with no <defs> at all is reported too: find then returns npos, which is greater than
  // any position.
  if (firstUse != std::string::npos && svg.find("<defs>") > firstUse)
    problems.push_back("a gradient used before <defs>");
  return problems;
}

TEST(ArtLoads, EverySvgRasterisesThroughSdlImage) {
  std::vector<std::filesystem::path> files = artFiles();
  ASSERT_GT(files.size(), 200u) << "the art folder looks empty";
  for (const auto& file : files) {
    std::string svg = platformtest::readFile(file);
    for (const std::string& problem : readerProblems(svg)) ADD_FAILURE() << file << ": " << problem;
    // The RWops reads straight from the string's memory without copying it, so svg has to outlive
    // rw.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, 96, 96);
    // The sized loader leaves its source open. Closing it before the null check covers both the
    // loaded and the failed case.
    SDL_RWclose(rw);
    if (!surface) {
      ADD_FAILURE() << file << ": " << IMG_GetError();
      continue;
    }
    EXPECT_GT(surface->w, 0) << file;
    EXPECT_GT(surface->h, 0) << file;
    EXPECT_TRUE(anyPixelShows(surface)) << file << " rasterises to nothing";
    SDL_FreeSurface(surface);
  }
}

TEST(ArtLoads, TheReaderChecksCatchWhatNanosvgSkips) {
  EXPECT_TRUE(readerProblems("<svg viewBox=\"0 0 1 1\"><rect/></svg>").empty());
  EXPECT_EQ(readerProblems("<svg viewBox=\"0 0 1 1\"><text>5</text></svg>").size(), 1u);
  EXPECT_EQ(
      readerProblems("<svg viewBox=\"0 0 1 1\"><rect fill=\"url(#g)\"/><defs></defs></svg>").size(),
      1u);
  EXPECT_EQ(readerProblems("<svg><rect/></svg>").size(), 1u);
}

}  // namespace
}  // namespace varnok
