// The stay zones in small physics scenes: a hit only for an object lying still, taken back when
// it leaves, caps that remove targets, and the one-ball zones of the four-in-a-row games.
#include <gtest/gtest.h>

#include "platform/physics/CupCollider.hpp"
#include "targets/TargetFixture.hpp"
#include "targets/ballStayTrigger.hpp"
#include "targets/stay2ValidTrigger.hpp"
#include "targets/stayInvalidTrigger.hpp"
#include "targets/stayValidCanTrigger.hpp"
#include "targets/stayValidTrigger.hpp"
#include "targets/stayValidTriggerDestroy.hpp"

namespace varnok::targettest {
namespace {

using Strings = std::vector<std::string>;
using Sound = soundsEngine::Sound;
constexpr Vec3 kInsideStay{0, 0, 0};

class StayTriggers : public TargetTest {};

TEST_F(StayTriggers, ABallSettlingInACupCountsOnceAndTheHitGoesWhenItIsKnockedOut) {
  GameObject* cup = plain("Cup");
  cup->addComponent<CupCollider>();
  // The variable has the same name as the fixture's method and hides it, so the call needs this->;
  // the same goes for ball below.
  auto& zone = this->zone<stayValidTrigger>("Inside", {0, 0.2f, 0}, {0.9f, 0.3f, 0.9f});
  // The zone plays nothing for a hit taken back unless this is set, and the test listens for that
  // sound at the end.
  zone.soundInValid = Sound::invalid;
  GameObject* ball = this->ball("BALL_0", {0.1f, 1.5f, 0.05f}, 0.1f);
  ASSERT_TRUE(stepUntil([&] { return score() == 1; }, 500)) << "never came to rest";
  // The ball goes on lying in the zone all this time; a zone that counted on each step at rest
  // would run the score up.
  seconds(3);
  EXPECT_EQ(score(), 1);
  EXPECT_EQ(sounds(), Strings{"valid"});

  // The upward part lifts the ball out over the cup's wall while the sideways part carries it off,
  // so it does not drop straight back in.
  body(ball).setVelocity({3, 6, 0});
  ASSERT_TRUE(stepUntil([&] { return score() == 0; }, 100)) << "the hit was not taken back";
  EXPECT_EQ(sounds(), Strings{"invalid"});
}

TEST_F(StayTriggers, ABallRollingThroughNeverCountsHoweverSlowly) {
  floor();
  // Reaches from x = -0.5 to 0.5, so the roll from 1 to -1 crosses it from one side to the other.
  zone<stayValidTrigger>("Shelf", {0, 0.25f, 0}, {1, 0.5f, 1});
  GameObject* ball = this->ball("BALL_0", {1, 0.2f, 0});
  step();
  body(ball).setVelocity({-0.3f, 0, 0});
  int most = 0;
  while (ball->transform().position().x > -1) {
    step();
    // Keeps the highest score seen, because a hit given inside would be taken back on leaving and
    // the final score would not show it.
    most = std::max(most, score());
    // Keeps the loop from running forever if the ball stops. At 0.3 a second the two units take
    // about 6.7 seconds, far less than the limit.
    ASSERT_LT(world.time(), 20) << "the ball stopped";
  }
  EXPECT_EQ(most, 0);
}

TEST_F(StayTriggers, ArcadeTargetGoesTwoSecondsAfterTheFirstRestAndStaysGoneWhenTheHitIsTakenBack) {
  GameObject* target = plain("Target");
  auto& zone = this->zone<stay2ValidTrigger>("Shelf", kInsideStay, {2, 1, 2}, false);
  zone.obj = target;
  zone.maxScored = 5;  // outside free play the first object at rest removes it anyway
  step();
  // The first frame has replaced the scene's 5 with 0, so a single object at rest is already past
  // the cap.
  EXPECT_EQ(zone.maxScored, 0);
  GameObject* can = held("Can_0");

  moveTo(can, kInsideStay);
  EXPECT_EQ(score(), 0) << "still moving on the step it was put there";
  step();
  EXPECT_EQ(score(), 1);
  EXPECT_EQ(zone.scored, 1);
  moveTo(can, kAway);
  EXPECT_EQ(score(), 0);
  EXPECT_EQ(zone.scored, 1) << "never lowered";
  EXPECT_EQ(sounds(), Strings{"valid"}) << "no sound for a hit taken back when none is set";
  // The step spent on the move away came after the hit. Taking the hit back does not call off a
  // removal that has begun.
  EXPECT_NEAR(secondsUntilGone(target), 2.0 - kStep, 1e-6);
}

TEST_F(StayTriggers, FreePlayBasketGoesOneSecondAfterTheTenthObjectRestsWhileAllTenLieThere) {
  utilityEngine::enjoyMode = true;
  GameObject* basket = plain("Basket");
  auto& zone = this->zone<stayValidCanTrigger>("Floor", kInsideStay, {8, 1, 8});
  zone.basket = basket;
  // Set by the first frame, which zone has already run. With a cap of 9, the tenth object is the
  // first one past it.
  EXPECT_EQ(zone.maxScored, 9);
  for (int i = 0; i < 10; ++i) {
    GameObject* box = held("Box_" + std::to_string(i));
    // The boxes stand 0.75 apart from x = -3.5 to -3.5 + 9 x 0.75 = 3.25, so all ten fit at once
    // in a zone that reaches from -4 to 4.
    moveTo(box, {-3.5f + 0.75f * static_cast<float>(i), 0, 0});
    step();
    ASSERT_EQ(zone.scored, i + 1);
    if (i < 9) {
      // Longer than the one-second removal delay, so a removal started by this box would show
      // here.
      seconds(1.5);
      ASSERT_NE(world.object(basket->id()), nullptr) << "gone with " << i + 1 << " at rest";
    }
  }
  EXPECT_EQ(score(), 10);
  EXPECT_NEAR(secondsUntilGone(basket), 1.0, 1e-6);
}

TEST_F(StayTriggers, ObjectsRollingOutOfACappedBasketLowerItsCountAgain) {
  GameObject* basket = plain("Basket");
  auto& zone = this->zone<stayValidCanTrigger>("Floor", kInsideStay, {4, 1, 4});
  zone.basket = basket;
  zone.maxScored = 1;
  GameObject* a = held("Can_0");
  GameObject* b = held("Can_1");
  moveTo(a, {-1, 0, 0});
  step();
  moveTo(a, kAway);
  moveTo(b, {1, 0, 0});
  step();
  // The count went 1, 0, 1. Had it not dropped when Can_0 left, it would be 2 now, past the cap of
  // 1, and the basket would go.
  EXPECT_EQ(zone.scored, 1);
  EXPECT_EQ(score(), 1);
  seconds(2);
  EXPECT_NE(world.object(basket->id()), nullptr) << "never two at once";
}

// What each zone does with an object that came to rest in it: count it, remove it, or both.
struct RestCase {
  const char* name;
  std::function<void(TargetTest&)> make;
  bool freePlay;
  int hits;
  double removedAfter;  // game seconds after it came to rest; negative: it stays
};

void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

class RestingObjects : public TargetTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestingObjects, AreCountedOrRemovedAsTheZoneSays) {
  const RestCase& c = GetParam();
  utilityEngine::enjoyMode = c.freePlay;
  c.make(*this);
  GameObject* ball = held("BALL_0");
  moveTo(ball, kInsideStay);  // still moving on this step; at rest from the next
  double removed = secondsUntilGone(ball, 4);
  // The removal time runs from the step on which the ball is found at rest, one step after moveTo
  // returns, hence the added step. A ball that stays gives -1.
  EXPECT_NEAR(removed, c.removedAfter < 0 ? -1 : c.removedAfter + kStep, 1e-6);
  EXPECT_EQ(score(), c.hits) << "a hit stays counted when its object is removed inside the zone";
}

// The flag is captured by value because the returned function runs later, when the test does, long
// after this call has ended.
template <class T>
std::function<void(TargetTest&)> restZone(bool needDestroy = false) {
  return [needDestroy](TargetTest& t) {
    auto& z = t.zone<T>("Zone", kInsideStay);
    // Decided at compile time for each T, so a zone type that has no such member still compiles;
    // an ordinary if would not.
    if constexpr (requires { z.needDestroy; }) z.needDestroy = needDestroy;
    else (void)needDestroy;  // a zone without the flag ignores it
  };
}

// The three stayValidTrigger cases separate flag from mode: asked in arcade and unasked in free
// play both keep the ball, so removal needs the two together.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestingObjects,
    ::testing::Values(
        RestCase{"StayZoneKeepsItInArcade", restZone<stayValidTrigger>(true), false, 1, -1},
        RestCase{"StayZoneRemovesItInFreePlayWhenAsked", restZone<stayValidTrigger>(true), true, 1,
                 2.0},
        RestCase{"StayZoneKeepsItInFreePlayUnlessAsked", restZone<stayValidTrigger>(false), true, 1,
                 -1},
        RestCase{"TargetZoneRemovesItInFreePlayWhenAsked", restZone<stay2ValidTrigger>(true), true,
                 1, 2.0},
        RestCase{"BasketZoneRemovesItInFreePlayWhenAsked", restZone<stayValidCanTrigger>(true),
                 true, 1, 2.0},
        RestCase{"DestroyZoneRemovesItInArcade", restZone<stayValidTriggerDestroy>(), false, 1,
                 2.0},
        RestCase{"DestroyZoneRemovesItInFreePlay", restZone<stayValidTriggerDestroy>(), true, 1,
                 2.0},
        RestCase{"InvalidZoneRemovesItWithoutAHit", restZone<stayInvalidTrigger>(), false, 0, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StayTriggers, ASecondBallPassingAOneBallZoneIsNotCountedAndTakesTheFirstOnesHitAway) {
  auto& zone = this->zone<ballStayTrigger>("Hole", kInsideStay);
  GameObject* first = held("BALL_0");
  GameObject* second = held("BALL_1");
  GameObject* box = held("Box_0");
  moveTo(first, kInsideStay);
  // Counted on entry, without the wait for rest that the other stay zones have.
  EXPECT_EQ(score(), 1);
  EXPECT_EQ(zone.lastObj.get(), first);
  moveTo(box, kInsideStay);
  moveTo(box, kAway);
  EXPECT_EQ(score(), 1) << "only balls";
  moveTo(second, kInsideStay);
  EXPECT_EQ(score(), 1);
  // The first ball still lies in the zone, yet the second one leaving takes the hit back and
  // clears the zone's memory of the first.
  moveTo(second, kAway);
  EXPECT_EQ(score(), 0);
  EXPECT_FALSE(zone.isScored);
  EXPECT_EQ(zone.lastObj.get(), nullptr);
  EXPECT_EQ(sounds(), (Strings{"valid", "invalid"}));
}

TEST_F(StayTriggers, FourFilledOneBallZonesClearTogetherInFreePlayAndCanFillAgain) {
  utilityEngine::enjoyMode = true;
  std::vector<Vec3> holes;
  for (int i = 0; i < 4; ++i) {
    // Places the holes at x = -6, -2, 2 and 6, far enough apart that a ball enters only one.
    holes.push_back({-6.f + 4.f * static_cast<float>(i), 0, 0});
    zone<ballStayTrigger>("Hole" + std::to_string(i), holes.back());
  }
  // Runs on across the rounds, so the second round throws BALL_4 to BALL_7 and no name comes
  // twice.
  int thrown = 0;
  for (int round = 1; round <= 2; ++round) {
    // References rather than plain pointers, because they can still be asked about a ball once it
    // has been removed.
    std::vector<ObjectRef> balls;
    for (const Vec3& hole : holes) {
      GameObject* ball = held("BALL_" + std::to_string(thrown++));
      balls.push_back(ball);
      moveTo(ball, hole);
    }
    // 4, then 8: the clearing removes the balls but does not take their hits back.
    EXPECT_EQ(score(), 4 * round);
    for (const ObjectRef& ball : balls) EXPECT_FALSE(ball) << "round " << round;
  }
}

TEST_F(StayTriggers, FullOneBallZonesStayInArcadeGames) {
  zone<ballStayTrigger>("Hole0", {-2, 0, 0});
  zone<ballStayTrigger>("Hole1", {2, 0, 0});
  // Starts the total at 2 so that two filled zones bring it to 4, the same score at which the
  // first round in free play cleared its zones.
  scoreBoardEngine::score = 2;
  ObjectRef a = held("BALL_0"), b = held("BALL_1");
  moveTo(a.get(), {-2, 0, 0});
  moveTo(b.get(), {2, 0, 0});
  step(5);
  EXPECT_EQ(score(), 4);
  EXPECT_TRUE(a && b);
}

}  // namespace
}  // namespace varnok::targettest
