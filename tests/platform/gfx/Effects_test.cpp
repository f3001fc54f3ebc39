// Hit feedback as drawing data on the game clock: sparks fly and end, a paused clock holds them,
// the same hits give the same sparks, marks rise and fade, a kick settles, and the pull of a
// drag shows as more dots the stronger it is.
#include <gtest/gtest.h>

#include "platform/engine/World.hpp"
#include "platform/gfx/EffectOverlay.hpp"
#include "platform/gfx/Effects.hpp"

namespace varnok {
namespace {

TEST(Effects, SparksMarksAndKicksLiveOnTheGameClock) {
  World world;
  Effects& fx = world.system<Effects>();
  fx.burst({0, 1, 0}, {1, 0.8f, 0.2f, 1}, 12, 3);
  fx.mark({0, 1, 0}, "+1", {1, 1, 0, 1});
  fx.glow({0, 1, 0}, 1);
  fx.punch(1);
  ASSERT_EQ(fx.sparks().size(), 12u);
  EXPECT_GT(fx.glowAt({0.5f, 1, 0}), 0.9f);
  EXPECT_EQ(fx.glowAt({3, 1, 0}), 0.0f);

  world.runFrame(0.05);
  std::vector<Spark> early = fx.sparks();
  float markY = fx.marks().at(0).position.y;
  EXPECT_NE(fx.kick().y, 0.0f);
  world.setTimeScale(0);  // paused: nothing moves on
  world.runFrame(0.5);
  EXPECT_EQ(fx.sparks().at(3).position.y, early.at(3).position.y);
  world.setTimeScale(1);
  for (int i = 0; i < 10; ++i) world.runFrame(0.05);
  EXPECT_GT(fx.marks().at(0).position.y, markY);
  EXPECT_LT(fx.marks().at(0).alpha, 1.0f);
  EXPECT_EQ(fx.kick().x, 0.0f);
  for (int i = 0; i < 20; ++i) world.runFrame(0.05);
  EXPECT_TRUE(fx.sparks().empty());
  EXPECT_TRUE(fx.marks().empty());
  EXPECT_FALSE(fx.busy());

  // A new scene starts clean; the same burst in a fresh world flies the same way.
  World again;
  Effects& other = again.system<Effects>();
  other.burst({0, 1, 0}, {1, 0.8f, 0.2f, 1}, 12, 3);
  again.runFrame(0.05);
  EXPECT_EQ(other.sparks().at(5).position.x, early.at(5).position.x);
}

TEST(Effects, APullShowsMoreDotsTheStrongerItIs) {
  World world;
  Effects& fx = world.system<Effects>();
  SceneView view;
  auto dots = [&](float strength) {
    fx.setPull({true, {540, 400}, {540, 700}, strength});
    std::vector<UiItem> items;
    addEffectOverlay(items, fx, view);
    return items.size();
  };
  EXPECT_LT(dots(0.1f), dots(0.5f));
  EXPECT_LT(dots(0.5f), dots(1.0f));
  fx.setPull({});
  std::vector<UiItem> none;
  addEffectOverlay(none, fx, view);
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace varnok
