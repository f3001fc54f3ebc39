// The interface as the GL ES renderer draws it, read back from a real frame: an SVG picture
// tinted, a missing picture as a rectangle in its colour with one debug line, a filled image
// cut at its fill amount, a black label's text and the dark rim of a white one. On SDL's
// offscreen driver, in the process.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/desktop/DesktopFrontEnd.hpp"
#include "app/desktop/WindowRun.hpp"
#include "platform/gfx/desktop/GlesRenderer.hpp"
#include "platform/base/TestSupport.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/gfx/Camera.hpp"
#include "platform/gfx/Light.hpp"
#include "platform/gfx/MeshRenderer.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiTypes.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {
namespace {

using windowtest::Rgb;
using Frame = windowtest::Screenshot;

class Drawing : public ::testing::Test {
 protected:
  Drawing() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    registerUiTypes();
    std::filesystem::create_directories(assets_ / "art/test");
    // A square in pure white with a blue middle: a tint shows on the white part.
    platformtest::writeFile(assets_ / "art/test/square.svg",
                            R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                            R"(<rect width="100" height="100" fill="#ffffff"/>)"
                            R"(<rect x="25" y="25" width="50" height="50" fill="#0000ff"/></svg>)");
  }
  ~Drawing() override { SDL_Quit(); }

  GameObject* control(const char* name, Rect r) {
    GameObject* o = world.createObject(name);
    o->addComponent<RectTransform>()->size = {r.width, r.height};
    o->transform().setLocalPosition({r.x, r.y, 0});
    return o;
  }
  // Draws `frames` frames and keeps the last one.
  std::unique_ptr<Frame> draw(int frames, const std::string& quality = "auto") {
    std::filesystem::path png = assets_ / "frame.png";
    {
      WindowSettings settings;
      settings.graphicsQuality = quality;
      DesktopFrontEnd frontEnd(assets_.path(), settings,
                               varnok::Screenshot{png, (frames - 0.5) / 60}, true);
      world.addSystem(&frontEnd);
      for (int i = 0; i < frames; ++i) world.runFrame(1.0 / 60);
      world.removeSystem(&frontEnd);
    }
    return std::make_unique<Frame>(png);
  }

  platformtest::TempDir assets_;
  World world;
};

TEST_F(Drawing, PicturesTintsFillsAndMissingPictures) {
  auto* white = control("Ground", {540, 960, 1080, 1920})->addComponent<Image>();
  white->color = {1, 1, 1, 1};
  auto* square = control("Square", {270, 1500, 400, 400})->addComponent<Image>();
  square->sprite = "test/square";
  square->color = {1, 0.5f, 0, 1};  // white turns orange, blue turns black
  auto* missing = control("Missing", {810, 1500, 400, 400})->addComponent<Image>();
  missing->sprite = "test/no-such-picture";
  missing->color = {0, 0.8f, 0, 1};
  auto* bar = control("Bar", {540, 900, 800, 100})->addComponent<Image>();
  bar->color = {1, 0, 0, 1};
  bar->filled = true;
  bar->fillAmount = 0.25f;
  auto* label = control("Text", {540, 500, 900, 200})->addComponent<Label>();
  label->text = "ΑΒΓ ŞĞİ ȚĂ";
  label->color = {0, 0, 0, 1};
  label->fontSize = 120;
  auto* light = control("LightText", {540, 250, 900, 200})->addComponent<Label>();
  light->text = "WHITE ON WHITE";
  light->fontSize = 120;

  platformtest::LogCapture log;
  std::unique_ptr<Frame> shot = draw(3);
  ASSERT_TRUE(shot->loaded());
  Rgb corner = shot->mean({150, 1620}, {60, 60}), middle = shot->mean({270, 1500}, {80, 80});
  EXPECT_GT(corner.r, 0.9f);
  EXPECT_NEAR(corner.g, 0.5f, 0.05f) << "white tinted orange";
  EXPECT_LT(middle.r + middle.g + middle.b, 0.1f) << "blue tinted by orange is black";
  Rgb stand = shot->mean({810, 1500}, {300, 300});
  EXPECT_NEAR(stand.g, 0.8f, 0.05f);
  EXPECT_LT(stand.r + stand.b, 0.05f) << "the missing picture as a rectangle in its colour";
  Rgb filled = shot->mean({240, 900}, {150, 60}), empty = shot->mean({700, 900}, {300, 60});
  EXPECT_GT(filled.r, 0.9f);
  EXPECT_LT(filled.g, 0.1f) << "the first quarter is red";
  EXPECT_GT(empty.g, 0.9f) << "the rest shows the white ground";
  EXPECT_LT(shot->mean({540, 500}, {800, 100}).luminance(), 0.85f) << "black letters on white";
  EXPECT_LT(shot->mean({540, 250}, {800, 100}).luminance(), 0.9f)
      << "white letters carry a dark rim, even on white";
  int mentions = 0;
  for (const std::string& line : log.lines())
    mentions += line.find("test/no-such-picture") != std::string::npos;
  EXPECT_EQ(mentions, 1) << log.text();
}

// Holds every frame past the time a frame has for making new pictures and texts, as a slow
// phone building a scene would.
class SlowFrames : public Component {
 public:
  void Update() override { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }
};

// A screen of many new texts arrives in frames that have no time left: the old picture stays up
// meanwhile, yet every frame after the first makes one of them at least, so the new screen is
// drawn whole within a frame or two of its count, and shows them all.
TEST_F(Drawing, ANewScreenComesUpWholeEvenWhenEveryFrameIsLong) {
  auto* ground = control("Ground", {540, 960, 1080, 1920})->addComponent<Image>();
  ground->color = {1, 1, 1, 1};
  WindowSettings settings;
  DesktopFrontEnd frontEnd(assets_.path(), settings, std::nullopt, true);
  world.addSystem(&frontEnd);
  world.runFrame(1.0 / 60);
  ASSERT_TRUE(frontEnd.wholeFrameShown()) << "the first frame is drawn at once";
  constexpr int kTexts = 12;
  world.createObject("Slow")->addComponent<SlowFrames>();
  for (int i = 0; i < kTexts; ++i) {
    auto* label = control(("Text" + std::to_string(i)).c_str(),
                          {540, 100.0f + 140.0f * static_cast<float>(i), 1000, 120})
                      ->addComponent<Label>();
    label->text = "Line " + std::to_string(i) + " of the new screen";
    label->color = {0, 0, 0, 1};
    label->fontSize = 80;
  }
  int frames = 0;
  bool whole = false;
  while (!whole && frames < kTexts + 4) {
    world.runFrame(1.0 / 60);
    ++frames;
    whole = frontEnd.wholeFrameShown();
    if (frames == 1) {
      EXPECT_FALSE(whole) << "a frame with no time left draws no new screen";
    }
  }
  EXPECT_TRUE(whole) << "still not drawn whole after " << frames << " frames";
  std::filesystem::path png = assets_ / "slow.png";
  std::string why;
  ASSERT_TRUE(frontEnd.screenshotNow(world, png, why)) << why;
  world.removeSystem(&frontEnd);
  Frame shot(png);
  ASSERT_TRUE(shot.loaded());
  for (int i = 0; i < kTexts; ++i)
    EXPECT_LT(shot.mean({540, 100.0f + 140.0f * static_cast<float>(i)}, {600, 40}).luminance(),
              0.97f)
        << "text " << i;
}

// The first frames of a screen without a camera (the splash) go straight into the window; from
// the third on, the same screen is shown from its kept picture. Both must be the same pixels.
TEST_F(Drawing, TheFirstFramesDrawnStraightIntoTheWindowMatchTheKeptPicture) {
  auto* ground = control("Ground", {540, 960, 1080, 1920})->addComponent<Image>();
  ground->color = {0.2f, 0.5f, 0.3f, 1};
  auto* square = control("Square", {300, 1400, 401, 399})->addComponent<Image>();
  square->sprite = "test/square";
  square->color = {1, 1, 1, 0.6f};  // blended over the ground
  auto* label = control("Text", {540, 600, 900, 200})->addComponent<Label>();
  label->text = "island games";
  label->fontSize = 90;
  DesktopWindow window{WindowSettings{}};
  int w = 0, h = 0;
  window.drawableSize(w, h);
  GlesRenderer renderer(assets_ / "art", "auto");
  std::vector<std::vector<uint8_t>> frames;
  for (int f = 0; f < 4; ++f) {
    renderer.drawFrame(world, w, h, UiState{});
    ASSERT_TRUE(renderer.wholeFrameShown());
    frames.push_back(renderer.readPixels(w, h));
    window.swap();
    renderer.prepareAhead();
  }
  auto differing = [&](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size(); i += 4)
      n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return n;
  };
  EXPECT_EQ(differing(frames[0], frames[3]), 0u) << "the first frame against the kept picture";
  EXPECT_EQ(differing(frames[1], frames[2]), 0u);
  // Not a blank frame: the ground, the picture and the letters are all in it.
  std::set<uint32_t> colours;
  for (size_t i = 0; i < frames[3].size(); i += 4)
    colours.insert(static_cast<uint32_t>(frames[3][i]) << 16 | frames[3][i + 1] << 8 |
                   frames[3][i + 2]);
  EXPECT_GT(colours.size(), 20u);
}

}  // namespace
}  // namespace varnok

namespace varnok {
namespace {

// A plank held a metre over a floor, the sun straight above, the camera in front and above
// looking at the spot under the plank: the floor there is in the plank's shadow at every level,
// also once the still objects are drawn from the kept picture.
class DrawingAtLevel : public Drawing, public ::testing::WithParamInterface<const char*> {};

TEST_P(DrawingAtLevel, TheShadowMapDarkensTheFloorUnderAnObject) {
  GameObject* camera = world.createObject("Camera");
  camera->transform().setLocalPosition({0, 3, 6});
  camera->transform().setLocalEulerAngles({26.57f, 180, 0});
  camera->addComponent<Camera>()->background = {0.5f, 0.7f, 0.9f, 1};
  GameObject* sun = world.createObject("Sun");
  sun->transform().setLocalEulerAngles({90, 0, 0});
  sun->addComponent<Light>();
  GameObject* floor = world.createObject("Floor");
  auto* floorLook = floor->addComponent<MeshRenderer>();
  floorLook->mesh = MeshRenderer::Mesh::box;
  floorLook->size = {10, 0.2f, 20};
  floorLook->center = {0, -0.1f, 0};
  floorLook->color = {0.45f, 0.45f, 0.45f, 1};
  GameObject* plank = world.createObject("Plank");
  plank->transform().setLocalPosition({0, 1.25f, 0});
  auto* plankLook = plank->addComponent<MeshRenderer>();
  plankLook->mesh = MeshRenderer::Mesh::box;
  plankLook->size = {1.2f, 0.5f, 1.2f};
  std::unique_ptr<Frame> shot = draw(20, GetParam());
  ASSERT_TRUE(shot->loaded());
  float under = shot->mean({540, 960}, {40, 40}).luminance();
  float open = shot->mean({540, 250}, {200, 40}).luminance();
  EXPECT_LT(under, open * 0.75f) << "under the plank " << under << ", in the open " << open;
}

INSTANTIATE_TEST_SUITE_P(Levels, DrawingAtLevel, ::testing::Values("low", "medium", "high"));

}  // namespace
}  // namespace varnok
