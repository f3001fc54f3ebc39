// The intro flight on a small scene built here: a second's wait, three seconds of halves sliding
// apart with the wings sound, then no overlay; a later opening in the same run removes it at once.
#include "play/introSmoothMove.hpp"

#include <string>
#include <vector>

#include "flow/menu/MenuFixture.hpp"

namespace varnok::menutest {
namespace {

class IntroFlight : public MenuTest {
 protected:
  IntroFlight() { startPlayers(); }

  introSmoothMove& openScene() {
    canvas = object("IntroCanvas");
    left = object("IntroLeft", canvas.get());
    right = object("IntroRight", canvas.get());
    left->transform().setPosition({-270, 5, 2});
    right->transform().setPosition({270, 5, 2});
    auto* intro = object("Intro")->addComponent<introSmoothMove>();
    intro->objLeft = left;
    intro->objRight = right;
    intro->canvas = canvas;
    return *intro;
  }
  // Runs frames until the game clock has gone `seconds` further.
  void gameSeconds(double seconds) {
    double until = world->time() + seconds;
    while (world->time() < until - 1e-9) frame();
  }

  ObjectRef canvas, left, right;
};

TEST_F(IntroFlight, TheFirstOpeningWaitsASecondSlidesApartForThreeAndRemovesTheOverlay) {
  introSmoothMove& intro = openScene();
  double opened = world->time();
  gameSeconds(0.9);
  EXPECT_FALSE(intro.startAnimation);
  EXPECT_EQ(left->transform().position().x, -270);
  EXPECT_FALSE(utilityEngine::needShowIntro);

  gameSeconds(0.2);
  EXPECT_TRUE(intro.startAnimation);
  EXPECT_EQ(PlayedSounds::get().take(), std::vector<std::string>{"introWings"});
  Vec3 l = left->transform().position();
  Vec3 r = right->transform().position();
  EXPECT_LT(l.x, -270);
  EXPECT_EQ(r.x - 270, -270 - l.x) << "both halves move the same way apart";
  EXPECT_EQ(l.y, 5);
  EXPECT_EQ(r.z, 2);

  while (canvas) {
    frame();
    ASSERT_LT(world->time() - opened, 4.2) << "the overlay outlived the intro";
  }
  EXPECT_GE(world->time() - opened, 4.0);
  EXPECT_TRUE(PlayedSounds::get().take().empty());
}

TEST_F(IntroFlight, EachPhysicsStepMovesBothHalvesBySpeed) {
  introSmoothMove& intro = openScene();
  intro.speed = 4;
  frame();
  intro.startAnimation = true;
  float before = right->transform().position().x;
  intro.FixedUpdate();
  intro.FixedUpdate();
  EXPECT_EQ(right->transform().position().x, before + 8);
}

TEST_F(IntroFlight, ALaterOpeningInTheSameRunShowsTheSceneWithoutTheIntro) {
  utilityEngine::needShowIntro = false;
  introSmoothMove& intro = openScene();
  frame(2);
  EXPECT_FALSE(canvas);
  EXPECT_FALSE(intro.startAnimation);
  gameSeconds(2);
  EXPECT_TRUE(PlayedSounds::get().take().empty());
}

}  // namespace
}  // namespace varnok::menutest
