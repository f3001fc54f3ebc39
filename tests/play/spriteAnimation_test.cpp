// The sprite animation on a small scene built here: the frames in order, one every `delaytime`
// seconds of game time, round and round for as long as the object is there.
#include "play/spriteAnimation.hpp"

#include <string>
#include <vector>

#include "flow/menu/MenuFixture.hpp"

namespace varnok::menutest {
namespace {

class SpriteLoop : public MenuTest {
 protected:
  spriteAnimation& animate(std::vector<std::string> frames, float delay) {
    Image* target = image("Shine");
    auto* animation = target->gameObject().addComponent<spriteAnimation>();
    animation->sprites = std::move(frames);
    animation->delaytime = delay;
    animation->spriteImage = target;
    return *animation;
  }
  // Frames of 0.05 s of game time (the clock runs at twice real time), and what each showed.
  std::vector<std::string> shownPerFrame(spriteAnimation& a, int frames) {
    std::vector<std::string> shown;
    for (int f = 0; f < frames; ++f) {
      world->runFrame(0.025);
      shown.push_back(a.spriteImage->sprite);
    }
    return shown;
  }
};

TEST_F(SpriteLoop, ThreeFramesATenthOfASecondApartRepeatInOrder) {
  spriteAnimation& a = animate({"a", "b", "c"}, 0.1f);
  EXPECT_EQ(shownPerFrame(a, 12),
            (std::vector<std::string>{"a", "a", "b", "b", "c", "c", "a", "a", "b", "b", "c", "c"}));
}

TEST_F(SpriteLoop, AStoppedClockHoldsTheFrame) {
  spriteAnimation& a = animate({"a", "b"}, 0.1f);
  shownPerFrame(a, 1);
  world->setTimeScale(0);
  EXPECT_EQ(shownPerFrame(a, 10), std::vector<std::string>(10, "a"));
  world->setTimeScale(2);
  EXPECT_EQ(shownPerFrame(a, 2), (std::vector<std::string>{"a", "b"}));
}

TEST_F(SpriteLoop, PlayAnimationAgainDoesNotRunTwoLoops) {
  spriteAnimation& a = animate({"a", "b", "c", "d"}, 0.1f);
  shownPerFrame(a, 1);
  a.playAnimation();
  EXPECT_EQ(shownPerFrame(a, 4), (std::vector<std::string>{"b", "c", "c", "d"}));
}

TEST_F(SpriteLoop, NoFramesOrNoDelayNeverStallsTheGame) {
  platformtest::LogCapture log;
  spriteAnimation& empty = animate({}, 0.1f);
  spriteAnimation& fast = animate({"a", "b"}, 0);
  EXPECT_EQ(shownPerFrame(fast, 4), (std::vector<std::string>{"a", "b", "a", "b"}));
  EXPECT_EQ(empty.spriteImage->sprite, "");
  EXPECT_EQ(log.lines().size(), 1u) << log.text();
}

}  // namespace
}  // namespace varnok::menutest
