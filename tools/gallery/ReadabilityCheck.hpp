// The readability check of one screenshot: what the game says it drew (its interface tree, as
// the window writes it beside the frame) against what the frame shows. Every visible text must
// stand out from what is behind it (WCAG 2.2 AA, 4.5 : 1), fit its box and its panel, keep clear
// of other texts; every picture must have its art, every button a text or an icon, and an open
// modal window must be drawn above everything else.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace varnok::gallery {

// RGBA pixels, top row first.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  const uint8_t* at(int x, int y) const {
    return rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
  }
};

// What the window writes for one screenshot (ScreenshotWriter in the game).
struct ShotLayers {
  nlohmann::json tree;  // FILE.ui.json
  Picture frame;        // FILE.png
  Picture backdrop;     // FILE.backdrop.png: the frame without its texts
  Picture textMask;     // FILE.text.png: text i of the draw list owns the pixels of colour i + 1
};

struct Finding {
  std::string shot;    // the screenshot's name
  std::string path;    // the object, as the state dump names it
  std::string rule;    // contrast, clipped, outside-panel, overlap, missing-picture, blank-button,
                       // above-modal
  std::string detail;  // what was measured
};

constexpr double kLeastContrast = 4.5;

// WCAG 2.2 relative luminance of an 8-bit sRGB colour, and the contrast ratio of two luminances.
double relativeLuminance(const uint8_t* rgb);
double contrastRatio(double a, double b);

std::vector<Finding> checkShot(const std::string& shot, const ShotLayers& layers);

// One line a finding: "SHOT  PATH  RULE: DETAIL".
std::string describe(const Finding& f);

}  // namespace varnok::gallery
