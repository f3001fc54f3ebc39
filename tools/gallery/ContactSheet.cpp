// Thumbnails through SDL's scaled blit (linear filtering), captions in DejaVu Sans through
// SDL2_ttf, on a dark grey ground; the file name without ".png" is the caption.
#include "ContactSheet.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace varnok::gallery {

namespace {

// Lays shots out in a grid on one in-memory surface, writes a name under each and saves the result
// as a PNG. Cell size follows from the thumbnail width, the number of rows from the number of
// shots. Each shot is loaded, scaled into its cell and freed before the next, so one full-size
// picture is held at a time.
constexpr int kSheetGap = 8;
constexpr int kCaptionHeight = 18;
constexpr const char* kCaptionFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void caption(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int x, int y, int width) {
  SDL_Surface* line = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{235, 235, 235, 255});
  if (!line) return;
  // A name wider than the thumbnail is cut at its right edge, not shrunk, so it can't run into the
  // next cell.
  SDL_Rect from{0, 0, std::min(line->w, width), line->h};
  SDL_Rect to{x, y, from.w, from.h};
  SDL_BlitSurface(line, &from, sheet, &to);
  SDL_FreeSurface(line);
}

}  // namespace

bool writeContactSheet(const std::vector<std::filesystem::path>& shots,
                       const std::filesystem::path& out, const SheetLayout& layout,
                       std::string& why) {
  if (shots.empty()) {
    why = "no screenshots for " + out.string();
    return false;
  }
  if (!TTF_WasInit() && TTF_Init() != 0) {
    why = std::string("SDL2_ttf: ") + TTF_GetError();
    return false;
  }
  TTF_Font* font = TTF_OpenFont(kCaptionFont, 12);
  if (!font) {
    why = std::string("cannot open ") + kCaptionFont + ": " + TTF_GetError();
    return false;
  }
  // Room for a portrait 9:16 screen: a width of 180 gives 320.
  int thumbHeight = layout.thumbWidth * 16 / 9;
  int columns = std::min<int>(layout.columns, static_cast<int>(shots.size()));
  // Rounds up: 10 shots in 8 columns give (10 + 7) / 8 = 2 rows.
  int rows = (static_cast<int>(shots.size()) + columns - 1) / columns;
  int cellW = layout.thumbWidth + kSheetGap, cellH = thumbHeight + kCaptionHeight + kSheetGap;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
      0, columns * cellW + kSheetGap, rows * cellH + kSheetGap, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = sheet != nullptr;
  if (sheet) SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 40, 40, 44));
  for (size_t i = 0; ok && i < shots.size(); ++i) {
    // Shot 9 of a sheet with 8 columns is in column 1, row 1: x = 8 + 188 = 196, y = 8 + 346 =
    // 354.
    int x = kSheetGap + static_cast<int>(i) % columns * cellW,
        y = kSheetGap + static_cast<int>(i) / columns * cellH;
    if (SDL_Surface* shot = IMG_Load(shots[i].c_str())) {
      int h = shot->w > 0 ? layout.thumbWidth * shot->h / shot->w : thumbHeight;
      SDL_Rect to{x, y, layout.thumbWidth, std::min(h, thumbHeight)};
      SDL_BlitScaled(shot, nullptr, sheet, &to);
      SDL_FreeSurface(shot);
    }
    // Outside the if, so a shot that can't be loaded leaves an empty cell with its name.
    caption(sheet, font, shots[i].stem().string(), x, y + thumbHeight + 2, layout.thumbWidth);
  }
  if (ok && IMG_SavePNG(sheet, out.c_str()) != 0) {
    why = "cannot write " + out.string() + ": " + IMG_GetError();
    ok = false;
  }
  if (sheet) SDL_FreeSurface(sheet);
  TTF_CloseFont(font);
  return ok;
}

}  // namespace varnok::gallery
