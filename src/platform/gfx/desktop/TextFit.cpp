// Greedy lines: each word goes on the current line while the line stays within the width. Each
// try is a tenth smaller than the one before (at least a pixel).
#include "platform/gfx/desktop/TextFit.hpp"

#include <algorithm>
#include <optional>
#include <sstream>

namespace varnok {

namespace {

int widthOf(TTF_Font* f, const std::string& text) {
  int w = 0, h = 0;
  return TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0 ? w : 0;
}

// Nothing when a single word is wider than the box.
std::optional<std::vector<std::string>> linesBetweenWords(TTF_Font* f, const std::string& text,
                                                          int boxWidth) {
  std::vector<std::string> lines;
  std::istringstream paragraphs(text);
  for (std::string paragraph; std::getline(paragraphs, paragraph);) {
    std::istringstream words(paragraph);
    std::string line;
    for (std::string word; words >> word;) {
      if (widthOf(f, word) > boxWidth) return std::nullopt;
      std::string longer = line.empty() ? word : line + " " + word;
      if (!line.empty() && widthOf(f, longer) > boxWidth) {
        lines.push_back(line);
        longer = word;
      }
      line = longer;
    }
    lines.push_back(line);
  }
  return lines;
}

int heightOf(TTF_Font* f, size_t lines) {
  return TTF_FontHeight(f) + static_cast<int>(lines - 1) * TTF_FontLineSkip(f);
}

}  // namespace

TextFit fitText(const std::function<TTF_Font*(int)>& fontAt, const std::string& text, int pixelSize,
                int boxWidth, int boxHeight) {
  int smallest = std::min(pixelSize, kSmallestTextPixels);
  for (int size = pixelSize;; size = std::max(smallest, std::min(size - 1, size * 9 / 10))) {
    TTF_Font* f = fontAt(size);
    if (!f) return {size, {}};
    std::optional<std::vector<std::string>> lines = linesBetweenWords(f, text, boxWidth);
    if (lines && !lines->empty() && heightOf(f, lines->size()) <= boxHeight) return {size, *lines};
    if (size == smallest) return {size, {}};
  }
}

}  // namespace varnok
