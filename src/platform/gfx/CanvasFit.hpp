// How the 1080 x 1920 reference canvas sits in a window of any size: scaled to fit whole and
// centred, with bars on the two sides that are too long. Window pixels have y down.
#pragma once

#include "platform/engine/Math.hpp"

namespace varnok {

struct CanvasFit {
  // The canvas's place in the window, in window pixels (x, y of its top-left corner).
  float x = 0, y = 0, width = 0, height = 0;
  float scale = 1;  // window pixels per canvas pixel

  static CanvasFit inWindow(int windowWidth, int windowHeight);

  // A window point (y down) as a canvas point (y up, origin bottom left); points in the bars
  // map beyond the canvas edges, where nothing takes them.
  Vec2 toCanvas(float windowX, float windowY) const;
  // A canvas point as a window point.
  Vec2 toWindow(Vec2 canvas) const;
};

}  // namespace varnok
