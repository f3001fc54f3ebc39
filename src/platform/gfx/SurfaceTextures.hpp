// The surface textures the game paints for itself, one square tile each that repeats without a
// seam: red is how light or dark the colour is drawn there (128 leaves it as it is), green how
// strong the highlight is (128 as the finish says). Made on the CPU, the same on every run.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/MeshRenderer.hpp"

namespace varnok {

// Layers in the order of MeshRenderer::Surface, from plain (automatic has none).
constexpr int kSurfaceLayers = 7;

int surfaceLayer(MeshRenderer::Surface surface);

// Tiles a metre of the surface holds: planks, stripes of mown grass and fibres have their size.
float surfaceRepeatsPerMetre(MeshRenderer::Surface surface);

// `size` x `size` RGBA texels, rows top first; `size` a power of two, at least 16.
std::vector<uint8_t> surfaceTexture(MeshRenderer::Surface surface, int size);

}  // namespace varnok
