// The square spans the window's width and starts just under the score boards and the pause
// button of the game overlay (23 % of the way down); SDL scales it down.
#include "PictureCrop.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace varnok::pictures {

std::string cropToPicture(const std::filesystem::path& screenshot,
                          const std::filesystem::path& picture, int side) {
  SDL_Surface* shot = IMG_Load(screenshot.string().c_str());
  if (!shot) return "cannot read " + screenshot.string() + ": " + IMG_GetError();
  int square = std::min(shot->w, shot->h);
  SDL_Rect from = {(shot->w - square) / 2, std::min(shot->h * 23 / 100, shot->h - square), square,
                   square};
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, side, side, 24, SDL_PIXELFORMAT_RGB24);
  std::string failure;
  if (!out) {
    failure = std::string("cannot make the picture: ") + SDL_GetError();
  } else {
    SDL_Rect to = {0, 0, side, side};
    SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
    if (SDL_BlitScaled(shot, &from, out, &to) != 0 ||
        IMG_SavePNG(out, picture.string().c_str()) != 0)
      failure = "cannot write " + picture.string() + ": " + SDL_GetError();
    SDL_FreeSurface(out);
  }
  SDL_FreeSurface(shot);
  return failure;
}

}  // namespace varnok::pictures
