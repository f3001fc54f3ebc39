// Canvas rectangles of interface objects: the pivot, positions relative to the parent's pivot,
// and the parents' scale, on the 1080 x 1920 reference canvas.
#include "platform/ui/RectTransform.hpp"

#include <string>

#include <gtest/gtest.h>

#include "platform/engine/World.hpp"
#include "platform/ui/UiTypes.hpp"

namespace varnok {
namespace {

// Builds small trees of interface objects in a fresh world and compares the rectangles they report
// on the canvas with values worked out by hand. The helper places an object by its local position,
// so a child's numbers are offsets from its parent's pivot point. Tests then change pivot or scale
// on the returned reference and read the rectangle afterwards.
class CanvasRects : public ::testing::Test {
 protected:
  CanvasRects() { registerUiTypes(); }

  RectTransform& rect(const std::string& name, Vec2 position, Vec2 size,
                      RectTransform* parent = nullptr) {
    GameObject* o = world.createObject(name, parent ? &parent->transform() : nullptr);
    o->transform().setLocalPosition({position.x, position.y, 0});
    auto* r = o->addComponent<RectTransform>();
    // The pivot keeps its default here, which the expected values put at the middle: a 1080 x 1920
    // rect at (540, 960) starts at (0, 0).
    r->size = size;
    return *r;
  }

  World world;
};

void expectRect(Rect actual, Rect expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

TEST_F(CanvasRects, ThePositionIsWhereThePivotSits) {
  struct Case {
    Vec2 pivot;
    Rect expected;
  };
  for (const Case& c :
       {Case{{0.5f, 0.5f}, {440, 910, 200, 100}}, Case{{0, 0}, {540, 960, 200, 100}},
        Case{{1, 1}, {340, 860, 200, 100}}, Case{{0, 1}, {540, 860, 200, 100}}}) {
    // A mismatch is reported from inside expectRect, so the trace is what tells which pivot
    // failed.
    SCOPED_TRACE(testing::Message() << "pivot " << c.pivot.x << ", " << c.pivot.y);
    RectTransform& r = rect("Button", {540, 960}, {200, 100});
    // The corner is position minus pivot times size: pivot (1, 1) gives 540 - 200 = 340 and 960 -
    // 100 = 860.
    r.pivot = c.pivot;
    expectRect(r.canvasRect(), c.expected);
  }
}

TEST_F(CanvasRects, AChildIsPlacedFromItsParentsPivotWhateverTheParentsSizeAndPivot) {
  RectTransform& canvas = rect("Canvas", {540, 960}, {1080, 1920});
  RectTransform& panel = rect("Panel", {0, 400}, {800, 600}, &canvas);
  panel.pivot = {0, 0};
  RectTransform& ok = rect("Ok", {100, -50}, {200, 80}, &panel);

  expectRect(canvas.canvasRect(), {0, 0, 1080, 1920});
  expectRect(panel.canvasRect(), {540, 1360, 800, 600});
  // Ok's pivot lies at (540 + 100, 1360 - 50) = (640, 1310); half its size less gives (540, 1270).
  expectRect(ok.canvasRect(), {540, 1270, 200, 80});
  EXPECT_TRUE(ok.canvasRect().contains({640, 1310}));
  // Misses by height alone: 639 is within 540 to 740, but 1260 is under the edge at 1270.
  EXPECT_FALSE(ok.canvasRect().contains({639, 1260}));
}

TEST_F(CanvasRects, ScaleGrowsTheRectAboutItsPivotAndCarriesToChildren) {
  RectTransform& popup = rect("Popup", {540, 960}, {400, 200});
  popup.transform().setLocalScale({2, 0.5f, 1});
  RectTransform& close = rect("Close", {100, 100}, {40, 40}, &popup);
  close.transform().setLocalScale({1.5f, 1, 1});

  expectRect(popup.canvasRect(), {140, 910, 800, 100});
  // The offset is scaled by the parent; the size by the parent and the child.
  expectRect(close.canvasRect(), {740 - 60, 1010 - 10, 120, 20});

  popup.transform().setLocalScale({-1, 1, 1});  // a mirrored rect keeps a positive size
  expectRect(popup.canvasRect(), {340, 860, 400, 200});
}

}  // namespace
}  // namespace varnok
