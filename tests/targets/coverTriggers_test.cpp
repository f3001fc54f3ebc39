// Covers and step watches: two baskets that swap which one is open, a basket covered after each
// hit, covers taken away every few hits and a catcher that forgets its names every step.
#include <gtest/gtest.h>

#include "targets/TargetFixture.hpp"
#include "targets/basketTriggerCover.hpp"
#include "targets/basketTriggerCoverOne.hpp"
#include "targets/bottomTriggerStep.hpp"
#include "targets/bottomTriggerStep1.hpp"
#include "targets/coverTriggerStep.hpp"
#include "targets/coverTriggerStepArray.hpp"

namespace varnok::targettest {
namespace {

using Strings = std::vector<std::string>;
// Far enough below kAway, 50 units up, that moving a ball between the two points enters or leaves
// the volume in a single frame.
constexpr Vec3 kBasketA{-3, 0, 0};
constexpr Vec3 kBasketB{3, 0, 0};

class CoverTriggers : public TargetTest {
 public:
  // A cover here is a bare object with no collider or renderer: the tests read nothing but its
  // active flag, which the triggers switch.
  GameObject* cover(const std::string& name, bool shown) {
    GameObject* o = plain(name);
    o->setActive(shown);
    return o;
  }
  // Raises the hit counter one by one and notes the scores at which `cover` was hidden, showing
  // it again each time so that the next step can be seen.
  std::vector<int> scoresHiding(GameObject* watched, int upTo) {
    // Writes the counter directly and runs one frame per value, so a watcher sees every score from
    // 1 to `upTo` once and in order. Only `watched` is shown again; without that it would be noted
    // at every later score too. Other covers of the same watcher stay as the watcher left them.
    std::vector<int> hidden;
    for (int s = 1; s <= upTo; ++s) {
      scoreBoardEngine::score = s;
      step();
      if (!watched->activeSelf()) {
        hidden.push_back(s);
        watched->setActive(true);
      }
    }
    return hidden;
  }
};

TEST_F(CoverTriggers, AHitInOneBasketClosesItAndOpensTheOtherHalfASecondLater) {
  GameObject* aUp = cover("A-open", true);
  GameObject* aDown = cover("A-closed", true);
  GameObject* bUp = cover("B-open", false);
  GameObject* bDown = cover("B-closed", true);
  // Built with `started` false so that the four covers are in place before the component's first
  // frame; the step below then runs that frame, which closes A's own lower cover.
  auto& a = zone<basketTriggerCover>("BasketA", kBasketA, {2, 1, 2}, false);
  a.coverMineUp = aUp;
  a.coverMineDown = aDown;
  a.coverOther1Up = bUp;
  a.coverOther1Down = bDown;
  step();
  EXPECT_FALSE(aDown->activeSelf()) << "this basket starts open";

  GameObject* first = held("BALL_0");
  GameObject* second = held("BALL_1");
  moveTo(first, kBasketA);
  EXPECT_EQ(score(), 1);
  seconds(0.3);
  EXPECT_TRUE(aUp->activeSelf()) << "still open within the half second";
  // The second ball enters 16 frames (0.32 s) after the first, before the swap due at 0.5 s.
  moveTo(second, kBasketA);
  EXPECT_EQ(score(), 2) << "a ball entering before the swap still counts";
  // Ten more frames bring the time since the first hit to 0.52 s, just past its swap, while the
  // second hit is only 0.2 s old. The swap seen here is therefore the first ball's.
  seconds(0.2);
  EXPECT_TRUE(aDown->activeSelf());
  EXPECT_FALSE(aUp->activeSelf());
  EXPECT_TRUE(bUp->activeSelf());
  EXPECT_FALSE(bDown->activeSelf());
  EXPECT_EQ(sounds(), (Strings{"valid", "valid"}));
  // The first ball has been in for 15 + 1 + 10 frames of 0.02 s, so 0.52 s of its five seconds are
  // already spent.
  EXPECT_NEAR(secondsUntilGone(first), 5.0 - 0.52, 1e-6);
}

TEST_F(CoverTriggers,
       CoveredBasketCountsABallEnteringTwiceOnceAndCoversItselfHalfASecondAfterTheHit) {
  GameObject* lid = cover("Lid", false);
  auto& basket = zone<basketTriggerCoverOne>("Basket", kBasketA);
  basket.cover = lid;
  GameObject* ball = held("BALL_0");
  moveTo(ball, kBasketA);
  moveTo(ball, kAway);
  // Leaving and coming back costs two frames, 0.04 s, which the later times include: 0.44 s after
  // the first entry the lid is still off, at 0.54 s it is on.
  moveTo(ball, kBasketA);
  EXPECT_EQ(score(), 1);
  EXPECT_EQ(sounds(), Strings{"valid"});
  seconds(0.4);
  EXPECT_FALSE(lid->activeSelf());
  seconds(0.1);
  EXPECT_TRUE(lid->activeSelf());
  // The removal time runs from the first entry; a second entry that restarted it would give 2.5
  // instead of 2.46.
  EXPECT_NEAR(secondsUntilGone(ball), 3.0 - 0.54, 1e-6);
}

TEST_F(CoverTriggers, StepCoverIsTakenAwayAtThreeSevenAndTenWithAStepOfThree) {
  GameObject* lid = cover("Lid", true);
  auto& watch = *plain("Watch")->addComponent<coverTriggerStep>();
  watch.cover = lid;
  watch.step = 3;
  step();
  // The gaps are uneven, four hits and then three, so these are not multiples of the step. Going
  // on to 11 also shows that the cover stays after 10.
  EXPECT_EQ(scoresHiding(lid, 11), (std::vector<int>{3, 7, 10}));
}

TEST_F(CoverTriggers, StepCoversAreTakenAwayAtTheStartAndAtThreeFiveAndSevenWithAStepOfThree) {
  GameObject* left = cover("Left", true);
  GameObject* right = cover("Right", true);
  auto& watch = *plain("Watch")->addComponent<coverTriggerStepArray>();
  watch.covers = {left, right};
  watch.step = 3;
  step();
  EXPECT_FALSE(left->activeSelf());
  EXPECT_FALSE(right->activeSelf());
  // Both covers are shown again so that the hits below have something to hide; the helper itself
  // shows only `left` again.
  left->setActive(true);
  right->setActive(true);
  EXPECT_EQ(scoresHiding(left, 8), (std::vector<int>{3, 5, 7}));
  // Nothing showed this one again after the first step, so it stays hidden, which proves that the
  // watcher hides the whole list and not just its first entry.
  EXPECT_FALSE(right->activeSelf());
}

TEST_F(CoverTriggers, StepWatchesOnlyMoveForwardWhenHitsAreTakenBack) {
  GameObject* lid = cover("Lid", true);
  auto& watch = *plain("Watch")->addComponent<coverTriggerStep>();
  watch.cover = lid;
  watch.step = 3;
  step();
  scoreBoardEngine::score = 3;
  step();
  lid->setActive(true);
  // The lid is not shown again inside the loop, so a single repeated step at any of these scores
  // would leave it hidden for the check below.
  for (int s : {2, 3, 2, 3}) {
    scoreBoardEngine::score = s;
    step();
  }
  EXPECT_TRUE(lid->activeSelf()) << "a score going back and forth repeats no step";
}

// The step catchers: names counted before a step count again after it, and everything that
// enters goes after the catcher's delay.
template <class T>
void forgetsItsNamesEveryStep(CoverTriggers& t, double removalDelay) {
  // The fields are set before the first frame, which the step below runs. Works for any catcher
  // type with these four fields.
  auto& catcher = t.zone<T>("Floor", kBasketA, {2, 1, 2}, false);
  catcher.step = 3;
  catcher.canScore = true;
  catcher.scoreText = "Can_";
  catcher.playSound = true;
  t.step();
  // Each call makes a new object, so two drops of one name are two different objects and only the
  // name can tie them together. Taking the object out again leaves the volume free for the next.
  auto drop = [&](const std::string& name) {
    GameObject* o = t.held(name);
    t.moveTo(o, kBasketA);
    t.moveTo(o, kAway);
  };
  // Of these three only the first counts: the second repeats its name and the third lacks the
  // prefix.
  drop("Can_0");
  drop("Can_0");
  drop("BALL_0");
  EXPECT_EQ(t.score(), 1);
  drop("Can_1");
  drop("Can_2");
  EXPECT_EQ(t.score(), 3);
  // The same name as at the start, now counted because the score passed 3 in between.
  drop("Can_0");
  EXPECT_EQ(t.score(), 4) << "the step at 3 emptied the list";
  EXPECT_EQ(t.sounds(), (Strings{"valid", "valid", "valid", "valid"}));
  GameObject* last = t.held("Can_9");
  t.moveTo(last, kBasketA);
  EXPECT_NEAR(t.secondsUntilGone(last), removalDelay, 1e-6);
}

TEST_F(CoverTriggers, StepCatcherForgetsItsNamesEveryStepAndRemovesAfterFourSeconds) {
  forgetsItsNamesEveryStep<bottomTriggerStep>(*this, 4.0);
}

TEST_F(CoverTriggers, QuickStepCatcherForgetsItsNamesEveryStepAndRemovesAfterOneSecond) {
  forgetsItsNamesEveryStep<bottomTriggerStep1>(*this, 1.0);
}

TEST_F(CoverTriggers, StepCatcherThatMayNotScoreCountsNothingButRemovesEverything) {
  // `canScore` keeps its default here, and the can would be the first of its name, so a count
  // could only come from ignoring that flag.
  zone<bottomTriggerStep>("Floor", kBasketA).step = 3;
  GameObject* can = held("Can_0");
  moveTo(can, kBasketA);
  EXPECT_EQ(score(), 0);
  EXPECT_NEAR(secondsUntilGone(can), 4.0, 1e-6);
}

}  // namespace
}  // namespace varnok::targettest
