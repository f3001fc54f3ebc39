// How much the 3D pass spends per frame: the size and filtering of the shadow map and the
// texture filtering. The level follows the GL renderer (software rasterisers get the cheap one)
// unless the `graphics_quality` setting names one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnok {

enum class GraphicsQuality { low, medium, high };

struct QualitySettings {
  GraphicsQuality level = GraphicsQuality::high;
  int shadowMapSize = 2048;  // texels a side; 0 draws the soft blob shadows only
  int shadowTaps = 4;        // filtered lookups per fragment, each a 2 x 2 blend
  bool mipmaps = true;       // surface textures blended between sizes far away
  // In the browser: drawing-buffer pixels per CSS pixel at most (the window draws at its own
  // size). A software rasteriser draws a 2x phone canvas four times as slowly as a 1x one.
  double largestPixelRatio = 2.0;
};

QualitySettings settingsFor(GraphicsQuality level);
const char* qualityName(GraphicsQuality level);
std::optional<GraphicsQuality> parseQuality(std::string_view text);

// True for Mesa's llvmpipe and softpipe, SwiftShader and other CPU rasterisers.
bool isSoftwareRenderer(std::string_view glRenderer);

struct QualityChoice {
  QualitySettings settings;
  std::string note;  // one line for the log: the level and why
};

// `requested` is the setting's text: empty or "auto" picks by the renderer; a level's name
// takes that level; anything else is reported in the note and picks by the renderer.
QualityChoice chooseQuality(std::string_view requested, std::string_view glRenderer);

}  // namespace varnok
