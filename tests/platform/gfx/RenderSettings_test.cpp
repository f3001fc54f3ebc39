// The pieces of the 3D look that need no screen: which quality level a renderer gets, the box
// the shadow map covers, and the game's own surface textures.
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "platform/gfx/GraphicsQuality.hpp"
#include "platform/gfx/ShadowFrame.hpp"
#include "platform/gfx/SurfaceTextures.hpp"

namespace varnok {
namespace {

TEST(GraphicsQuality, PickedByRendererUnlessTheSettingNamesALevel) {
  struct Case {
    const char* setting;
    const char* renderer;
    GraphicsQuality level;
    bool complains;
  };
  const Case cases[] = {
      {"auto", "llvmpipe (LLVM 15.0.6, 256 bits)", GraphicsQuality::low, false},
      {"", "Google SwiftShader", GraphicsQuality::low, false},
      {"auto", "Mali-G78", GraphicsQuality::high, false},
      {"Medium", "llvmpipe (LLVM 15.0.6, 256 bits)", GraphicsQuality::medium, false},
      {"high", "softpipe", GraphicsQuality::high, false},
      {"ultra", "llvmpipe", GraphicsQuality::low, true},
      {"ultra", "Adreno (TM) 650", GraphicsQuality::high, true},
  };
  for (const Case& c : cases) {
    QualityChoice choice = chooseQuality(c.setting, c.renderer);
    EXPECT_EQ(choice.settings.level, c.level) << c.setting << " on " << c.renderer;
    EXPECT_EQ(choice.note.find("is not one of") != std::string::npos, c.complains) << choice.note;
  }
  // Each level costs at least as much as the one below it.
  QualitySettings low = settingsFor(GraphicsQuality::low),
                  medium = settingsFor(GraphicsQuality::medium),
                  high = settingsFor(GraphicsQuality::high);
  EXPECT_LE(low.shadowTaps, medium.shadowTaps);
  EXPECT_LE(medium.shadowMapSize, high.shadowMapSize);
  EXPECT_GT(low.shadowMapSize, 0);
}

Bounds box(Vec3 lo, Vec3 hi) {
  Bounds b;
  b.add(lo);
  b.add(hi);
  return b;
}

Vec3 lookup(const ShadowFrame& f, Vec3 p) {
  const Mat4& m = f.lookup;
  return {m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3),
          m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3),
          m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3)};
}

TEST(ShadowFrame, CoversTheCastersAndOrdersDepthAlongTheLight) {
  Vec3 light = Vec3{-0.3f, -0.8f, -0.5f}.normalized();
  Bounds floor = box({-8, -0.2f, -28}, {8, 0, 12});  // too large to cast: left out of the fit
  Bounds crate = box({-0.5f, 0, -4.5f}, {0.5f, 1, -3.5f});
  Bounds ball = box({-0.2f, 2, 3.8f}, {0.2f, 2.4f, 4.2f});
  ShadowFrame frame = fitShadowFrame(light, {floor, crate, ball});
  ASSERT_TRUE(frame.valid);
  for (Vec3 p : {crate.min, crate.max, ball.min, ball.max}) {
    Vec3 t = lookup(frame, p);
    for (float v : {t.x, t.y, t.z}) {
      EXPECT_GT(v, 0.0f);
      EXPECT_LT(v, 1.0f);
    }
  }
  // The crate's top is nearer the light than the floor under it.
  EXPECT_LT(lookup(frame, {0, 1, -4}).z, lookup(frame, {0, 0, -4}).z);
  // A far corner of the floor lies outside the map: the shader reads it as lit.
  Vec3 corner = lookup(frame, {8, 0, -28});
  EXPECT_TRUE(corner.x < 0 || corner.x > 1 || corner.y < 0 || corner.y > 1);

  EXPECT_FALSE(fitShadowFrame(light, {floor}).valid);
  EXPECT_FALSE(fitShadowFrame({0, 0, 0}, {crate}).valid);
}

TEST(SurfaceTextures, EachTileIsItsOwnRepeatsSeamlesslyAndIsTheSameEveryRun) {
  using Surface = MeshRenderer::Surface;
  constexpr int kSize = 64;
  std::set<std::vector<uint8_t>> seen;
  for (Surface s : {Surface::plain, Surface::wood, Surface::felt, Surface::grass, Surface::metal,
                    Surface::cardboard, Surface::rubber}) {
    std::vector<uint8_t> tile = surfaceTexture(s, kSize);
    ASSERT_EQ(tile.size(), size_t{kSize * kSize * 4});
    EXPECT_EQ(tile, surfaceTexture(s, kSize));
    EXPECT_TRUE(seen.insert(tile).second)
        << "surface " << static_cast<int>(s) << " repeats another";
    // Brightness stays near the colour it shades, on average and at the extremes.
    double sum = 0;
    int lo = 255, hi = 0;
    for (size_t i = 0; i < tile.size(); i += 4) {
      sum += tile[i];
      lo = std::min<int>(lo, tile[i]);
      hi = std::max<int>(hi, tile[i]);
    }
    EXPECT_NEAR(sum / (kSize * kSize), 128, 20) << static_cast<int>(s);
    EXPECT_GT(lo, 40);
    EXPECT_LT(hi, 200);
    // Across the wrap the jump is no larger than between neighbours inside the tile.
    auto at = [&](int x, int y) {
      return static_cast<int>(tile[(static_cast<size_t>(y) * kSize + x) * 4]);
    };
    int inner = 0, wrap = 0;
    for (int y = 0; y < kSize; ++y) {
      inner = std::max(inner, std::abs(at(kSize / 2, y) - at(kSize / 2 - 1, y)));
      wrap = std::max(wrap, std::abs(at(0, y) - at(kSize - 1, y)));
    }
    EXPECT_LE(wrap, std::max(inner, 8) + 40) << static_cast<int>(s);
  }
  EXPECT_EQ(surfaceLayer(Surface::automatic), surfaceLayer(Surface::plain));
  EXPECT_EQ(surfaceLayer(Surface::rubber), kSurfaceLayers - 1);
}

}  // namespace
}  // namespace varnok
