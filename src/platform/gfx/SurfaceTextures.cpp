// Value noise on a lattice that wraps at the tile's edge, summed over a few octaves, shaped into
// each surface: plank grain and seams, felt fuzz, mown stripes and blades, brushed streaks,
// corrugation and fibres, a rubber mat's dimples.
#include "platform/gfx/SurfaceTextures.hpp"

#include <algorithm>
#include <cmath>

namespace varnok {

namespace {

using Surface = MeshRenderer::Surface;
constexpr float kTau = 6.2831853f;

// Unsigned arithmetic wraps by definition, so the same input gives the same bits on each run and
// platform.
uint32_t mix32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// The second remainder handles negatives, as C++ keeps the sign: with period 4, -1 gives -1, then
// 3. The low 16 bits of the hash become a value from 0 to 1, both ends included.
float lattice(int x, int y, int period, uint32_t seed) {
  auto wrap = [&](int v) { return static_cast<uint32_t>(((v % period) + period) % period); };
  return static_cast<float>(mix32(wrap(x) * 73856093U ^ wrap(y) * 19349663U ^ seed) & 0xffffU) /
         65535.0f;
}

// The slope is zero at 0 and 1, so neighbouring noise cells meet without a visible crease.
float smooth(float t) { return t * t * (3 - 2 * t); }

// Noise in 0..1 at (u, v) in tile units, `cellsU` x `cellsV` lattice cells across the tile.
float noise(float u, float v, int cellsU, int cellsV, uint32_t seed) {
  float x = u * static_cast<float>(cellsU), y = v * static_cast<float>(cellsV);
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = smooth(x - static_cast<float>(x0)), fy = smooth(y - static_cast<float>(y0));
  // The larger count is used so that lattice's own wrap leaves the indices, already wrapped per
  // axis below, unchanged.
  int period = std::max(cellsU, cellsV);
  // Each axis wraps at its own cell count.
  auto at = [&](int i, int j) {
    // With 4 cells, the corner to the right of cell 3 is index 4, which wraps to 0: the last cell
    // blends into the first column and the tile repeats without a seam.
    int pu = ((i % cellsU) + cellsU) % cellsU, pv = ((j % cellsV) + cellsV) % cellsV;
    return lattice(pu, pv, period, seed);
  };
  float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

// Each octave doubles the cells and halves the weight; whole cell counts keep every octave
// wrapping at the tile's edge. Dividing by the weights' sum (1.75 for three octaves) keeps the
// result in 0..1. `count` must be at least 1, or this divides zero by zero.
float octaves(float u, float v, int cellsU, int cellsV, uint32_t seed, int count) {
  float sum = 0, weight = 0, w = 1;
  for (int o = 0; o < count; ++o) {
    sum += noise(u, v, cellsU << o, cellsV << o, seed + static_cast<uint32_t>(o) * 101U) * w;
    weight += w;
    w *= 0.5f;
  }
  return sum / weight;
}

// Both are factors where 1 means unchanged; byteOf stores that as 128.
struct Texel {
  float shade = 1, gloss = 1;
};

// Planks run along u and are stacked along v, four to a tile.
Texel wood(float u, float v) {
  constexpr int kPlanks = 4;
  float across = v * kPlanks;
  int plank = static_cast<int>(std::floor(across));
  float within = across - static_cast<float>(plank);
  float tint = 0.9f + 0.2f * lattice(plank, 0, kPlanks, 11);
  float warp = octaves(u, v, 2, 8, 12, 3);
  // Five whole waves fit in a plank, so the grain has the same phase at both of its edges; the
  // warp, itself wrapping, bends the lines.
  float grain = 0.5f + 0.5f * std::sin((within * 5 + warp * 3) * kTau);
  float streaks = octaves(u, v, 4, 64, 13, 2);
  // Each plank darkens 0.025 of its width at both edges, so two neighbours form a joint 0.05 of a
  // plank wide: 1.25 cm at one tile a metre.
  float seam = std::min(within, 1 - within) < 0.025f ? 0.55f : 1.0f;
  return {tint * (0.82f + 0.12f * grain + 0.12f * streaks) * seam, 0.8f + 0.4f * grain};
}

Texel felt(float u, float v) {
  float fuzz = octaves(u, v, 32, 32, 21, 3);
  return {0.93f + 0.14f * fuzz, 0.6f};
}

Texel grass(float u, float v) {
  constexpr int kStripes = 4;
  // The stripe count must stay even: stripe 3 is dark and the next tile starts with a light one.
  // At 0.25 tiles a metre each stripe is one metre wide.
  bool light = static_cast<int>(std::floor(u * kStripes)) % 2 == 0;
  float blades = octaves(u, v, 64, 16, 31, 2);
  float patches = octaves(u, v, 4, 4, 32, 2);
  return {(light ? 1.06f : 0.9f) * (0.86f + 0.2f * blades) * (0.94f + 0.12f * patches), 0.7f};
}

Texel metal(float u, float v) {
  // Few cells along u and many along v stretch the noise into long thin streaks along u.
  float brushed = octaves(u, v, 2, 128, 41, 2);
  float blotch = octaves(u, v, 4, 4, 42, 2);
  return {0.94f + 0.08f * brushed + 0.04f * blotch, 0.75f + 0.5f * brushed};
}

Texel cardboard(float u, float v) {
  // A whole number of waves per tile, so the corrugation continues across the edge.
  float flutes = 0.5f + 0.5f * std::sin(v * 24 * kTau);
  float fibres = octaves(u, v, 48, 48, 51, 2);
  float specks = noise(u, v, 128, 128, 52) > 0.93f ? 0.8f : 1.0f;
  return {(0.95f + 0.05f * flutes) * (0.92f + 0.14f * fibres) * specks, 0.5f};
}

Texel rubber(float u, float v) {
  constexpr int kDimples = 8;
  float du = u * kDimples - std::floor(u * kDimples) - 0.5f;
  float dv = v * kDimples - std::floor(v * kDimples) - 0.5f;
  float d = std::sqrt(du * du + dv * dv);
  // Shade rises from 0.86 in the middle to about 0.94 at the rim, then jumps to 1, which draws the
  // dimple's outline.
  float dimple = d < 0.28f ? 0.86f + 0.3f * d : 1.0f;
  float grit = octaves(u, v, 32, 32, 61, 1);
  return {dimple * (0.96f + 0.08f * grit), d < 0.28f ? 0.6f : 1.1f};
}

Texel plain(float u, float v) { return {0.97f + 0.06f * octaves(u, v, 8, 8, 71, 2), 1}; }

Texel texel(Surface surface, float u, float v) {
  switch (surface) {
    case Surface::wood: return wood(u, v);
    case Surface::felt: return felt(u, v);
    case Surface::grass: return grass(u, v);
    case Surface::metal: return metal(u, v);
    case Surface::cardboard: return cardboard(u, v);
    case Surface::rubber: return rubber(u, v);
    case Surface::automatic:
    case Surface::plain: break;
  }
  return plain(u, v);
}

// A factor of 1 gives 128 and anything from about 1.99 up saturates at 255. The clamp comes before
// the cast because converting an out-of-range float to an integer is undefined.
uint8_t byteOf(float factor) {
  return static_cast<uint8_t>(std::clamp(factor * 128.0f, 0.0f, 255.0f));
}

}  // namespace

// An enum value of 0 would give -1 and is raised to 0, so it shares the first layer with value 1.
int surfaceLayer(Surface surface) { return std::max(0, static_cast<int>(surface) - 1); }

float surfaceRepeatsPerMetre(Surface surface) {
  switch (surface) {
    case Surface::wood: return 1.0f;
    case Surface::felt: return 0.5f;
    case Surface::grass: return 0.25f;
    case Surface::metal: return 0.8f;
    case Surface::cardboard: return 1.2f;
    case Surface::rubber: return 1.5f;
    case Surface::automatic:
    case Surface::plain: break;
  }
  return 0.5f;
}

std::vector<uint8_t> surfaceTexture(Surface surface, int size) {
  std::vector<uint8_t> out(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Samples at texel centres: with size 16 the first is at 1/32 and the last at 31/32, so the
      // step across the tile's edge equals the step inside it.
      Texel t = texel(surface, (static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                      (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
      uint8_t* p =
          &out[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      p[0] = byteOf(t.shade);
      p[1] = byteOf(t.gloss);
      p[2] = 128;
      p[3] = 255;
    }
  return out;
}

}  // namespace varnok
