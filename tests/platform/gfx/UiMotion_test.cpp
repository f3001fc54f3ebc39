// The interface's one motion rule: what is there when a screen comes stays put (the screen fades
// in from black instead, after the first), what appears later grows and fades in over a quarter
// second of game time and then stands exactly where it is, and a modal's dimming only fades.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/gfx/UiDrawList.hpp"
#include "platform/gfx/UiMotion.hpp"

namespace varnok {
namespace {

TEST(UiMotion, WhatAppearsGrowsAndFadesInThenStands) {
  World world;
  GameObject* hud = world.createObject("Hud");
  GameObject* dim = world.createObject("Dim");
  GameObject* window = world.createObject("Window", &dim->transform());
  GameObject* tick = world.createObject("Tick");
  const Rect small{400, 1700, 100, 100}, full{0, 0, 1080, 1920}, box{90, 500, 900, 1000};
  UiMotion motion;
  std::vector<UiItem> out;

  motion.begin(10.0, 5);
  Appearance first = motion.appear(*hud, small);
  motion.end(out);
  EXPECT_EQ(first.zoom, 1.0f);
  EXPECT_EQ(first.alpha, 1.0f);
  EXPECT_EQ(motion.sceneFade(), 0.0f) << "the first screen comes as it is";

  // A score slot filled, and a modal opened, at 11 s.
  motion.begin(11.0, 5);
  motion.appear(*hud, small);
  Appearance tickIn = motion.appear(*tick, small);
  Appearance dimIn = motion.appear(*dim, full);
  Appearance windowIn = motion.appear(*window, box);
  motion.end(out);
  EXPECT_LT(tickIn.zoom, 1.0f);
  EXPECT_LT(tickIn.alpha, 0.5f);
  EXPECT_FLOAT_EQ(tickIn.centre.x, 450);
  EXPECT_EQ(dimIn.zoom, 1.0f) << "a dimming layer fades, it does not grow";
  EXPECT_LT(dimIn.alpha, 0.5f);
  EXPECT_LT(windowIn.zoom, 1.0f);
  EXPECT_TRUE(motion.moving());

  motion.begin(11.0 + UiMotion::kSeconds + 0.01, 5);
  for (GameObject* o : {hud, tick, dim, window}) {
    Appearance a = motion.appear(*o, small);
    EXPECT_EQ(a.zoom, 1.0f) << o->name();
    EXPECT_EQ(a.alpha, 1.0f) << o->name();
  }
  motion.end(out);
  EXPECT_FALSE(motion.moving());

  // The modal closes: its last look stays a moment, fading and shrinking, then goes.
  std::vector<UiItem> look(1);
  look[0].rect = box;
  look[0].zoomCentre = {540, 960};
  motion.begin(12.0, 5);
  motion.appear(*hud, small);
  motion.appear(*dim, full);
  motion.drew(*dim, look, 0);
  motion.end(out);
  out.clear();
  motion.begin(12.05, 5);
  motion.appear(*hud, small);
  motion.end(out);
  ASSERT_EQ(out.size(), 1u) << "still there the frame it went";
  out.clear();
  motion.begin(12.12, 5);
  motion.appear(*hud, small);
  motion.end(out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_LT(out[0].color.a, 1.0f);
  EXPECT_LT(out[0].zoom, 1.0f);
  out.clear();
  motion.begin(12.05 + UiMotion::kOutSeconds, 5);
  motion.appear(*hud, small);
  motion.end(out);
  EXPECT_TRUE(out.empty());

  // While the game clock stands (the pause), what appears is there at once.
  GameObject* pause = world.createObject("Pause");
  motion.begin(15.0, 5, true);
  Appearance paused = motion.appear(*pause, full);
  motion.end(out);
  EXPECT_EQ(paused.alpha, 1.0f);
  motion.begin(15.0, 5, true);
  motion.end(out);
  EXPECT_TRUE(out.empty());

  // Another screen: it fades in from black, and its objects come with it.
  motion.begin(20.0, 6);
  Appearance onNewScreen = motion.appear(*tick, small);
  motion.end(out);
  EXPECT_EQ(onNewScreen.zoom, 1.0f);
  EXPECT_GT(motion.sceneFade(), 0.9f);
  motion.begin(20.0 + UiMotion::kFadeSeconds, 6);
  motion.end(out);
  EXPECT_EQ(motion.sceneFade(), 0.0f);
}

// A group that comes back under another first object in the same frame, looking the same, is
// not leaving: no fading copy is drawn over it.
TEST(UiMotion, ALookStillDrawnLeavesNoCopyOverItself) {
  World world;
  GameObject* before = world.createObject("Header");
  GameObject* after = world.createObject("Header");
  const Rect box{60, 1500, 900, 80};
  std::vector<UiItem> look(1);
  look[0].kind = UiItem::Kind::Text;
  look[0].text = "RANK";
  look[0].rect = box;
  UiMotion motion;
  std::vector<UiItem> out;
  motion.begin(10.0, 7);
  motion.end(out);
  motion.begin(11.0, 7);
  motion.appear(*before, box);
  motion.drew(*before, look, 0);
  motion.end(out);
  out = look;  // this frame draws the same look for the new object
  motion.begin(11.02, 7);
  motion.appear(*after, box);
  motion.end(out);
  EXPECT_EQ(out.size(), 1u) << "no copy of RANK fading over RANK";
}

}  // namespace
}  // namespace varnok
