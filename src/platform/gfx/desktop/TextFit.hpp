// How a text fits its box: the largest size, from the asked one down, at which it breaks into
// lines only between words (or at its own line breaks) and all of its lines fit the box.
#pragma once

#include <SDL_ttf.h>

#include <functional>
#include <string>
#include <vector>

namespace varnok {

struct TextFit {
  int pixelSize = 0;
  std::vector<std::string> lines;  // empty when even the smallest size does not fit
};

// Below this size no text is read anyway; a text that does not fit there is shown as it is.
constexpr int kSmallestTextPixels = 6;

// `fontAt` gives the font at a pixel size (nullptr when it cannot be opened).
TextFit fitText(const std::function<TTF_Font*(int)>& fontAt, const std::string& text, int pixelSize,
                int boxWidth, int boxHeight);

}  // namespace varnok
