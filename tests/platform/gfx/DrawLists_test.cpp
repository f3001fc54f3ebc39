// What a frame shows, read without a screen: the interface in drawing order with the pressed
// and focused looks, the letterbox that maps window pixels to the canvas, and the soft shadows.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/gfx/BlobShadows.hpp"
#include "platform/gfx/CanvasFit.hpp"
#include "platform/gfx/ColliderMesh.hpp"
#include "platform/gfx/GfxTypes.hpp"
#include "platform/gfx/Mat4.hpp"
#include "platform/gfx/SceneDrawList.hpp"
#include "platform/gfx/UiDrawList.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsTypes.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiTypes.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {
namespace {

// Fixture for the tests that need a scene. The constructor registers the UI, physics and drawing
// component types, and googletest builds a new fixture for each test, so objects put into `world`
// by one test never reach another.
class Frame : public ::testing::Test {
 protected:
  Frame() {
    registerUiTypes();
    registerPhysicsTypes();
    registerGfxTypes();
  }
  // The rect's x and y go into the local position and only its width and height into the
  // RectTransform, so r.x and r.y place the control's pivot relative to the parent, not its
  // corner. Without a parent the position is in canvas units.
  GameObject* control(const char* name, Rect r, GameObject* parent = nullptr) {
    GameObject* o = world.createObject(name, parent ? &parent->transform() : nullptr);
    auto* rect = o->addComponent<RectTransform>();
    rect->size = {r.width, r.height};
    o->transform().setLocalPosition({r.x, r.y, 0});
    return o;
  }
  World world;
};

TEST_F(Frame, InterfaceItemsComeInHierarchyOrderAndSkipWhatIsHidden) {
  // Centred at (540, 960) and 1080 by 1920 in size, the panel covers the whole canvas: its left
  // edge is 540 - 1080 / 2 = 0, which the rect check below relies on.
  GameObject* panel = control("Panel", {540, 960, 1080, 1920});
  panel->addComponent<Image>()->color = {0, 0, 0.5f, 1};
  GameObject* bar = control("Bar", {0, 0, 400, 40}, panel);
  auto* fill = bar->addComponent<Image>();
  fill->sprite = "ui/bar";
  fill->filled = true;
  fill->fillAmount = 0.25f;
  GameObject* title = control("Title", {0, 100, 600, 100}, panel);
  title->addComponent<Label>()->text = "ARCADE";
  // A label without text yields no item, just like the inactive image and the one with zero alpha
  // below. Three of the six controls remain.
  control("Empty", {0, 0, 10, 10}, panel)->addComponent<Label>();
  GameObject* hidden = control("Hidden", {0, 0, 10, 10}, panel);
  hidden->addComponent<Image>();
  hidden->setActive(false);
  control("Clear", {0, 0, 10, 10}, panel)->addComponent<Image>()->color = {1, 1, 1, 0};

  std::vector<UiItem> items = collectUi(world, {});
  // A fatal check, because the lines below index items 0 to 2.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].kind, UiItem::Kind::Picture);
  EXPECT_EQ(items[0].color, (Color{0, 0, 0.5f, 1}));
  EXPECT_FLOAT_EQ(items[0].rect.x, 0);
  EXPECT_EQ(items[1].sprite, "ui/bar");
  EXPECT_FLOAT_EQ(items[1].fill, 0.25f);
  // The bar sits at offset 0 from the panel's 540 and is 400 wide, so its left edge is 540 + 0 -
  // 400 / 2 = 340. The rect keeps the full width; the fill amount travels separately.
  EXPECT_FLOAT_EQ(items[1].rect.x, 340);  // centred on the panel's pivot
  EXPECT_EQ(items[2].kind, UiItem::Kind::Text);
  EXPECT_EQ(items[2].text, "ARCADE");
}

TEST_F(Frame, AnOpenModalPanelAndWhatItHoldsAreDrawnAfterEverythingElse) {
  GameObject* canvas = control("Canvas", {540, 960, 1080, 1920});
  GameObject* window = control("Window", {0, 0, 1080, 1920}, canvas);
  window->addComponent<Panel>()->modal = true;
  window->addComponent<Image>()->sprite = "ui/dim";
  control("Title", {0, 300, 600, 100}, window)->addComponent<Label>()->text = "RENAME";
  // Created after the window under the same canvas, so plain hierarchy order would draw it over
  // the window. That makes it the item whose place shows whether the modal rule applied.
  control("Ticket", {300, -800, 200, 100}, canvas)->addComponent<Image>()->sprite = "online/ticket";
  // Collects afresh on every call, so the change of `modal` between the two checks is seen. An
  // item without a sprite is listed by its text.
  auto names = [&] {
    std::vector<std::string> out;
    for (const UiItem& item : collectUi(world, {}))
      out.push_back(item.sprite.empty() ? item.text : item.sprite);
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"online/ticket", "ui/dim", "RENAME"}));
  window->getComponent<Panel>()->modal = false;
  EXPECT_EQ(names(), (std::vector<std::string>{"ui/dim", "RENAME", "online/ticket"}))
      << "hierarchy order otherwise";
}

TEST_F(Frame, AHeldButtonIsDarkerAndSmallerAndTheFocusedInputHasACaret) {
  GameObject* play = control("Play", {540, 400, 600, 200});
  play->addComponent<Image>();
  auto* button = play->addComponent<Button>();
  GameObject* name = control("Name", {540, 800, 600, 100});
  auto* input = name->addComponent<InputField>();
  input->placeholder = "Username";

  std::vector<UiItem> idle = collectUi(world, {});
  ASSERT_EQ(idle.size(), 2u);
  EXPECT_EQ(idle[1].text, "Username");
  // The three values are the held button, the focused input and whether the caret is in its
  // visible phase.
  std::vector<UiItem> busy = collectUi(world, {button, input, true});
  // The button's image and the placeholder text as before, plus the caret as a third item.
  ASSERT_EQ(busy.size(), 3u);
  EXPECT_FLOAT_EQ(busy[0].color.r, kPressedShade);
  EXPECT_FLOAT_EQ(busy[0].rect.width, 600 * kPressedScale);
  // The centre stays at 540 while the width shrinks, so the button scales about its middle and not
  // towards a corner.
  EXPECT_FLOAT_EQ(busy[0].rect.center().x, 540);
  EXPECT_EQ(busy[2].kind, UiItem::Kind::Caret);
  // While the caret blinks off it is not drawn.
  EXPECT_EQ(collectUi(world, {button, input, false}).size(), 2u);
}

TEST(Projection, AGameCameraAtPlusZSeesMinusXOnTheRightAndUpAsUp) {
  // As game cameras stand: at +z, turned half round to look toward -z; a 90 degree lens on a
  // square view, so a point as far up as it is ahead reaches the top edge.
  Mat4 camera = Mat4::perspective(90, 1, 0.1f, 100) * Mat4::view({0, 3, 7}, Quat::euler(0, 180, 0));
  // The point has the camera's own height of 3 and lies straight ahead, so it falls on the view
  // axis and lands at the middle, (0, 0).
  Vec3 ahead = camera.project({0, 3, 0});
  EXPECT_NEAR(ahead.x, 0, 1e-5);
  EXPECT_NEAR(ahead.y, 0, 1e-5);
  EXPECT_GT(camera.project({-1, 3, 0}).x, 0.1f) << "a rightward throw goes toward -x";
  // The point is 10 - 3 = 7 up and 7 ahead. With a 90 degree lens the half angle is 45 degrees, so
  // y = 7 / 7 = 1, the top edge.
  EXPECT_NEAR(camera.project({0, 10, 0}).y, 1, 1e-5);
  Vec3 nearer = camera.project({0, 3, 6}), farther = camera.project({0, 3, -20});
  EXPECT_LT(nearer.z, farther.z) << "depth grows away from the camera";
  // Tipped down by 12 degrees, the camera sees the point ahead at its own height above the middle.
  Mat4 tipped =
      Mat4::perspective(90, 1, 0.1f, 100) * Mat4::view({0, 3, 7}, Quat::euler(12, 180, 0));
  // The axis now passes below the point by 12 degrees, which puts it at about tan 12 = 0.21 above
  // the middle.
  EXPECT_GT(tipped.project({0, 3, 0}).y, 0.1f);
}

TEST(CanvasFitting, LetterboxesTheCanvasAndMapsPointsBothWays) {
  struct Case {
    int w, h;
    float x, y, scale;
  };
  // The smaller of the two ratios to the 1080 by 1920 canvas wins and the spare room is split
  // evenly. For 1000 by 960 they are 0.93 and 0.5, so the canvas is 540 wide and each side bar
  // (1000 - 540) / 2 = 230. For 540 by 1200 the bars above and below are (1200 - 960) / 2 = 120.
  for (Case c :
       {Case{540, 960, 0, 0, 0.5f}, Case{1000, 960, 230, 0, 0.5f}, Case{540, 1200, 0, 120, 0.5f}}) {
    CanvasFit fit = CanvasFit::inWindow(c.w, c.h);
    EXPECT_FLOAT_EQ(fit.x, c.x);
    EXPECT_FLOAT_EQ(fit.y, c.y);
    EXPECT_FLOAT_EQ(fit.scale, c.scale);
    // The window's top-left corner of the canvas is the canvas's top left (y up).
    Vec2 topLeft = fit.toCanvas(c.x, c.y);
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    EXPECT_NEAR(topLeft.y, 1920, 1e-3);
    // In the 1000 wide window x = 100 lies inside the 230 wide bar, so the round trip holds only
    // if points off the canvas are not clamped.
    Vec2 back = fit.toWindow(fit.toCanvas(100, 200));
    EXPECT_NEAR(back.x, 100, 1e-3);
    EXPECT_NEAR(back.y, 200, 1e-3);
  }
  // A point in a side bar lies beyond the canvas.
  EXPECT_LT(CanvasFit::inWindow(1000, 960).toCanvas(10, 480).x, 0);
}

TEST_F(Frame, ALooseObjectCastsAShadowOnTheSurfaceBelowFainterAsItRises) {
  GameObject* floor = world.createObject("Floor");
  floor->addComponent<BoxCollider>()->size = {10, 1, 10};
  floor->addComponent<MeshRenderer>();
  GameObject* ball = world.createObject("Ball");
  ball->addComponent<SphereCollider>()->radius = 0.2f;
  ball->addComponent<Rigidbody>();
  ball->addComponent<MeshRenderer>();

  // Keeps one mesh per renderer serial. The ShadowMesh built below points into this map, whose
  // entries stay at their address when others are added, so it has to outlive the blobShadows
  // calls.
  std::map<uint64_t, MeshData> meshes;
  auto meshOf = [&](const SceneItem& item) {
    auto [it, made] = meshes.try_emplace(item.serial);
    if (made) it->second = rendererMesh(*item.renderer);
    return ShadowMesh{&it->second, it->second.bounds()};
  };
  // Moves the ball and collects the scene again, since the shadows are worked out from the
  // collected items.
  auto shadowAt = [&](Vec3 position) {
    ball->transform().setPosition(position);
    return blobShadows(collectScene(world), meshOf);
  };

  std::vector<BlobShadow> low = shadowAt({1, 1, 2});
  ASSERT_EQ(low.size(), 1u) << "only the loose ball casts one";
  EXPECT_NEAR(low[0].position.x, 1, 1e-4);
  EXPECT_NEAR(low[0].position.y, 0.5f, 1e-4);  // the floor's top
  EXPECT_NEAR(low[0].normal.y, 1, 1e-4);
  std::vector<BlobShadow> high = shadowAt({1, 5, 2});
  ASSERT_EQ(high.size(), 1u);
  EXPECT_LT(high[0].strength, low[0].strength);
  EXPECT_GT(high[0].radius, low[0].radius);
  // The floor is 10 wide and centred on the origin, so it ends at x = 5 and nothing lies under x =
  // 20.
  EXPECT_TRUE(shadowAt({20, 1, 0}).empty()) << "nothing below, no shadow";
  // Starts from the floor's top at 0.5. Even the ball's lowest point, 0.2 under its centre, is
  // still 0.8 beyond the fade height.
  EXPECT_TRUE(shadowAt({0, 0.5f + kShadowFadeHeight + 1, 0}).empty()) << "too high to show";
}

}  // namespace
}  // namespace varnok
