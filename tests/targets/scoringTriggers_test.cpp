// The counting triggers in small physics scenes: each name once where a list is kept, caps that
// take baskets away, the jump-object condition, and removal of what entered after its delay.
#include <gtest/gtest.h>

#include "targets/TargetFixture.hpp"
#include "targets/basket2CanTrigger.hpp"
#include "targets/basketCanTrigger.hpp"
#include "targets/basketHideTrigger.hpp"
#include "targets/basketTrigger.hpp"
#include "targets/oneBasketHideTrigger.hpp"
#include "targets/validGoalScoreTrigger.hpp"
#include "targets/validNoStayTrigger.hpp"
#include "targets/validScoreTrigger.hpp"
#include "targets/validTrigger.hpp"

namespace varnok::targettest {
namespace {

using Strings = std::vector<std::string>;
// Centre of most zones here; a held object moved to this point is inside, and a move to kAway
// takes it out again, so one entry is a pair of moves.
constexpr Vec3 kInsideScoring{0, 0, 0};

class ScoringTriggers : public TargetTest {};

TEST_F(ScoringTriggers,
       BasketCountsABallOnceWhenItFallsBackInAndRemovesItThreeSecondsAfterItFirstEntered) {
  zone<basketTrigger>("Net", kInsideScoring);
  GameObject* ball = held("BALL_0");
  moveTo(ball, kInsideScoring);
  EXPECT_EQ(score(), 1);
  EXPECT_EQ(sounds(), Strings{"valid"});
  // Read after the step that reported the entry, so the two later moves fall within the three
  // seconds. If the second entry restarted the delay, the difference below would come out two
  // steps above 3.
  double firstEntry = world.time();
  moveTo(ball, kAway);
  moveTo(ball, kInsideScoring);
  EXPECT_EQ(score(), 1);
  // Reading sounds() also empties the list, so this looks only at what the second entry played.
  EXPECT_TRUE(sounds().empty());
  secondsUntilGone(ball);
  EXPECT_NEAR(world.time() - firstEntry, 3.0, 1e-6);
}

TEST_F(ScoringTriggers, ABodyArrivingBeforeTheBasketsFirstFrameIsNotCountedButStillRemoved) {
  GameObject* ball = held("BALL_0", kInsideScoring);
  // The false leaves the zone without its first frame, which zone otherwise runs before it
  // returns. The ball already sits at the centre, so the next step reports it to a basket that has
  // not started yet.
  zone<basketTrigger>("Net", kInsideScoring, {2, 1, 2}, false);
  step();  // the physics step reports the entry before the basket's first frame
  EXPECT_EQ(score(), 0);
  EXPECT_NEAR(secondsUntilGone(ball), 3.0, 1e-6);
}

// validTrigger and validScoreTrigger: no memory of names, the prefix decides, removal on request.
struct PlainCase {
  const char* name;
  // Places the zone and hands it back as the base type, because the cases use two trigger classes;
  // the test casts back to set the prefix.
  std::function<Component&(TargetTest&)> make;
  std::string prefix;
  Strings entering;
  // Each matching object adds two: BALL_0 and Box_1 both match the empty prefix and give 2 x 2 =
  // 4, while with "BALL_" only one matches and gives 2.
  int hits;  // after everything entered twice
  Strings sounds;
};

// GoogleTest calls this to describe a failing case; without it a struct like this is printed as
// raw bytes.
void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.name; }

class PlainTriggers : public TargetTest, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(PlainTriggers, CountEveryEntryWhoseNameHasThePrefix) {
  const PlainCase& c = GetParam();
  Component& trigger = c.make(*this);
  // The pointer cast yields null for a trigger of another type, so the line for a class that was
  // not made does nothing.
  if (auto* t = dynamic_cast<validTrigger*>(&trigger)) t->scoreText = c.prefix;
  if (auto* t = dynamic_cast<validScoreTrigger*>(&trigger)) t->scoreText = c.prefix;
  std::vector<GameObject*> objects;
  for (const std::string& name : c.entering) objects.push_back(held(name));
  // The second round brings the same names in again, which is what tells these triggers from those
  // that keep a list: with a list the first case would give 2 rather than 4.
  for (int round = 0; round < 2; ++round)
    for (GameObject* o : objects) {
      moveTo(o, kInsideScoring);
      moveTo(o, kAway);
    }
  EXPECT_EQ(score(), c.hits);
  EXPECT_EQ(sounds(), c.sounds);
  // Six seconds outlast both removal delays, 5 s for validTrigger and 1 s for validScoreTrigger,
  // so an object that is still there was never due to go.
  seconds(6);
  for (GameObject* o : objects)
    EXPECT_NE(world.object(o->id()), nullptr) << "removed without canDestroy";
}

// The function at the end turns each case name into part of the test name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlainTriggers,
    ::testing::Values(PlainCase{"EmptyPrefixCountsBallsAndBoxes",
                                [](TargetTest& t) -> Component& {
                                  // The return type is spelled out to keep this a reference; left
                                  // to deduction, the lambda would return a component by value.
                                  return t.zone<validTrigger>("Zone", kInsideScoring);
                                },
                                "",
                                {"BALL_0", "Box_1"},
                                4,
                                {}},
                      PlainCase{"BallPrefixIgnoresBoxes",
                                [](TargetTest& t) -> Component& {
                                  return t.zone<validTrigger>("Zone", kInsideScoring);
                                },
                                "BALL_",
                                {"BALL_0", "Box_1"},
                                2,
                                {}},
                      PlainCase{"ScoreTriggerIsSilentUnlessTold",
                                [](TargetTest& t) -> Component& {
                                  return t.zone<validScoreTrigger>("Zone", kInsideScoring);
                                },
                                "",
                                {"BALL_0", "Can"},
                                4,
                                {}},
                      PlainCase{"ScoreTriggerWithSoundMarksEachHit",
                                [](TargetTest& t) -> Component& {
                                  auto& z = t.zone<validScoreTrigger>("Zone", kInsideScoring);
                                  // Set before anything enters; Can_0 then counts in both rounds
                                  // and gives two sounds, while BALL_1 fails the prefix and gives
                                  // none.
                                  z.playSound = true;
                                  return z;
                                },
                                "Can",
                                {"Can_0", "BALL_1"},
                                2,
                                {"valid", "valid"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScoringTriggers, PlainTriggersRemoveWhatEnteredAfterTheirDelayWhenAsked) {
  auto& plain = zone<validTrigger>("Plain", {-5, 0, 0});
  auto& scoring = zone<validScoreTrigger>("Scoring", {5, 0, 0});
  plain.canDestroy = scoring.canDestroy = true;
  // Neither ball starts with this prefix, so the score stays 0 and the removals below cannot
  // depend on a hit.
  plain.scoreText = scoring.scoreText = "Box_";
  GameObject* a = held("BALL_0");
  GameObject* b = held("BALL_1");
  moveTo(a, {-5, 0, 0});
  // moveTo returns on the step that reported the entry, so the time measured from here is the
  // whole delay, with no step to take off.
  EXPECT_NEAR(secondsUntilGone(a), 5.0, 1e-6) << "validTrigger waits 5 s, counted or not";
  moveTo(b, {5, 0, 0});
  EXPECT_NEAR(secondsUntilGone(b), 1.0, 1e-6) << "validScoreTrigger waits 1 s";
  EXPECT_EQ(score(), 0);
}

// The capped baskets: which hit takes the basket away, by component, mode and scene cap.
struct CapCase {
  const char* name;
  // Filled with an instance of capped, so the cases differ in component type but share one
  // signature.
  std::function<void(TargetTest&, ObjectRef basket, int sceneCap)> make;
  bool freePlay;
  int sceneCap;
  // Where the scene cap holds this is the cap plus one: 2 gives 3, and 3 gives 4. The other cases
  // expect 10, 1 and 7 instead, whatever cap the scene gave them.
  int removingHit;
};

void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }

class CappedBaskets : public TargetTest, public ::testing::WithParamInterface<CapCase> {};

// Builds the net piece by piece so that basket and maxScored are set before the trigger has its
// first frame, as they would be when read from a scene. T must have both fields.
template <class T>
void capped(TargetTest& t, ObjectRef basket, int sceneCap) {
  GameObject* net = t.plain("Net");
  BoxCollider* box = net->addComponent<BoxCollider>();
  box->size = {2, 1, 2};
  box->isTrigger = true;
  T* trigger = net->addComponent<T>();
  trigger->basket = basket;
  trigger->maxScored = sceneCap;
}

TEST_P(CappedBaskets, TheHitPastTheCapTakesTheBasketAwayASecondLaterWithItsBall) {
  const CapCase& c = GetParam();
  // The mode is a static flag, so it has to be set before the net is made and has its first frame.
  utilityEngine::enjoyMode = c.freePlay;
  GameObject* basket = plain("Basket");
  const ObjectId basketId = basket->id();  // looked up again after the basket has gone
  c.make(*this, basket, c.sceneCap);
  // Gives the trigger its first frame before a ball arrives; an entry ahead of that frame goes
  // uncounted in the basketTrigger test above.
  step();
  for (int hit = 1; hit <= c.removingHit; ++hit) {
    // Each hit needs a new name, because a basket that keeps a list would not count the same ball
    // again.
    std::string name = "BALL_" + std::to_string(hit);
    basketJumpObj::jumpedObj.push_back(name);  // every ball has bounced, for the jump basket
    GameObject* ball = held(name);
    const ObjectId ballId = ball->id();  // the ball may be gone when it is looked up again
    moveTo(ball, kInsideScoring);
    moveTo(ball, kAway);
    ASSERT_EQ(score(), hit);
    if (hit < c.removingHit) {
      // Longer than the one second a basket takes to go and shorter than the three a ball waits. A
      // basket that is still here was not due for removal, and the ball must still be here too.
      seconds(1.5);
      ASSERT_NE(world.object(basketId), nullptr) << "gone after hit " << hit;
      EXPECT_NE(world.object(ballId), nullptr) << "a ball waits 3 s";
    } else {
      // The move to kAway has already used one step of the second that began with the hit.
      EXPECT_NEAR(secondsUntilGone(basket), 1.0 - kStep, 1e-6);
      EXPECT_EQ(world.object(ballId), nullptr) << "the removing hit's ball goes with it";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CappedBaskets,
    ::testing::Values(
        CapCase{"JumpBasketArcadeKeepsSceneCap", capped<basketCanTrigger>, false, 2, 3},
        CapCase{"JumpBasketFreePlayLastsNineHits", capped<basketCanTrigger>, true, 2, 10},
        CapCase{"Basket2ArcadeGoesOnFirstHit", capped<basket2CanTrigger>, false, 3, 1},
        CapCase{"Basket2FreePlayKeepsSceneCap", capped<basket2CanTrigger>, true, 3, 4},
        CapCase{"HideBasketArcadeKeepsSceneCap", capped<basketHideTrigger>, false, 2, 3},
        CapCase{"HideBasketFreePlayGoesOnSeventh", capped<basketHideTrigger>, true, 2, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// A real bounce: the ball drops on a jump object, flies on into the basket and counts; one
// dropped straight into the basket does not, and goes after three seconds all the same.
TEST_F(ScoringTriggers, JumpBasketCountsOnlyBallsThatBouncedOffAJumpObject) {
  GameObject* pad = plain("Trampoline");
  pad->transform().setPosition({0, 0, 0});
  pad->transform().setEulerAngles({0, 0, 30});  // tilted: balls bounce off towards −x
  BoxCollider* padBox = pad->addComponent<BoxCollider>();
  padBox->size = {2, 0.2f, 2};
  // High enough to throw the ball clear of the pad and on to the net, which lies lower and to the
  // left.
  padBox->bounciness = 0.9f;
  pad->addComponent<basketJumpObj>();
  // Spans x from -4.5 to -1.5 and y from -3 to -1. The pad is 2 wide around x = 0, so a ball
  // dropped at x = -3 misses it and falls straight in.
  auto& net = zone<basketCanTrigger>("Net", {-3, -2, 0}, {3, 2, 4});
  // Well above the single hit expected, so the cap plays no part in this test.
  net.maxScored = 5;

  GameObject* straight = ball("BALL_0", {-3, 1, 0});
  // Accepts 3 to 4 seconds: the three-second delay starts only when the ball reaches the net, and
  // the fall before that takes part of a second.
  EXPECT_NEAR(secondsUntilGone(straight), 3.0 + 0.5, 0.5);
  EXPECT_EQ(score(), 0);
  EXPECT_TRUE(sounds().empty());

  GameObject* bouncing = ball("BALL_1", {0.2f, 1.5f, 0});
  ASSERT_TRUE(stepUntil([&] { return score() == 1; }, 200)) << "the bounced ball never counted";
  // First in the list although BALL_0 was dropped earlier, so the straight ball was never noted as
  // having bounced.
  EXPECT_EQ(basketJumpObj::jumpedObj.front(), "BALL_1");
  // The order matters: the bounce is heard before the hit. The round brackets keep the comma
  // between the braces from splitting the macro's arguments.
  EXPECT_EQ(sounds(), (Strings{"ropeJump", "valid"}));
  EXPECT_NEAR(secondsUntilGone(bouncing), 3.0, 1e-6);
}

TEST_F(ScoringTriggers, EachJumpObjectsFirstFrameForgetsTheBouncesOfTheSceneBefore) {
  // The list is static and so outlives a scene; this name stands for a bounce left over from an
  // earlier one.
  basketJumpObj::jumpedObj = {"BALL_3"};
  // Shows that the name would count at this point, so the refusal at the end comes from the
  // clearing and not from the name.
  EXPECT_TRUE(basketJumpObj::canScore("BALL_3"));
  solid<basketJumpObj>("Pad", {0, 0, 0}, {1, 1, 1});
  step();
  EXPECT_TRUE(basketJumpObj::jumpedObj.empty());
  EXPECT_FALSE(basketJumpObj::canScore("BALL_3"));
}

TEST_F(ScoringTriggers, OneHitBasketTakesTheFirstObjectOnlyAndLeavesLaterOnesAlone) {
  auto& net = zone<oneBasketHideTrigger>("Net", kInsideScoring);
  GameObject* basket = plain("Basket");
  net.basket = basket;
  // A box rather than a ball, so the hit does not hang on a ball's name.
  GameObject* first = held("Box_0");
  GameObject* second = held("BALL_1");
  const ObjectId basketId = basket->id();  // looked up again after the basket has gone
  moveTo(first, kInsideScoring);
  EXPECT_EQ(score(), 1);
  EXPECT_EQ(sounds(), Strings{"valid"});
  // Comes after the first hit and before the removal, while the net is still there. It takes one
  // step, which is why a second less one step remains for the first object.
  moveTo(second, kInsideScoring);
  EXPECT_NEAR(secondsUntilGone(first), 1.0 - kStep, 1e-6);
  EXPECT_EQ(world.object(basketId), nullptr);
  seconds(5);
  EXPECT_NE(world.object(second->id()), nullptr);
  EXPECT_EQ(score(), 1);
  EXPECT_TRUE(sounds().empty());
}

TEST_F(ScoringTriggers, NoStayZoneGivesOneHitWhenTheThirdDistinctBoxHasLeft) {
  zone<validNoStayTrigger>("Shelf", kInsideScoring, {4, 1, 4});
  std::vector<GameObject*> boxes;
  // One box more than the zone needs, so that the last one can show that a further leaving adds
  // nothing.
  for (int i = 0; i < 4; ++i) boxes.push_back(held("Box_" + std::to_string(i), kInsideScoring));
  GameObject* ballOnShelf = held("BALL_0", kInsideScoring);
  step();
  moveTo(ballOnShelf, kAway);  // not a box: does not count as leaving
  moveTo(boxes[0], kAway);
  moveTo(boxes[0], kInsideScoring);
  moveTo(boxes[0], kAway);  // the same box leaving twice
  moveTo(boxes[1], kAway);
  // Only Box_0 and Box_1 have left so far, two distinct boxes. Counting every leaving of a box
  // would already make three and give the hit too early.
  EXPECT_EQ(score(), 0);
  moveTo(boxes[2], kAway);
  EXPECT_EQ(score(), 1);
  EXPECT_EQ(sounds(), Strings{"valid"});
  moveTo(boxes[3], kAway);
  EXPECT_EQ(score(), 1);
  EXPECT_TRUE(sounds().empty());
}

TEST_F(ScoringTriggers, NoStayZoneClearsBallsAwayInFreePlayOnly) {
  for (bool freePlay : {false, true}) {
    SCOPED_TRACE(freePlay ? "free play" : "arcade");
    utilityEngine::enjoyMode = freePlay;
    // The two rounds use different places, x = -5 and x = 5, because the first zone and its ball
    // are still in the world during the second.
    zone<validNoStayTrigger>("Shelf", {freePlay ? 5.f : -5.f, 0, 0});
    GameObject* ball = held("BALL_0");
    moveTo(ball, {freePlay ? 5.f : -5.f, 0, 0});
    // The search stops after 4 seconds, twice the removal delay, and gives -1 when the ball is
    // still there.
    EXPECT_NEAR(secondsUntilGone(ball, 4), freePlay ? 2.0 : -1, 1e-6);
  }
}

TEST_F(ScoringTriggers, GoalCountsABallAgainOnceAnotherCountedInBetweenAndStopsItInTheNet) {
  auto& goal = zone<validGoalScoreTrigger>("Mouth", kInsideScoring, {3, 2, 1});
  goal.scoreText = "BALL_";
  GameObject* a = ball("BALL_0", {0, 0, 3});
  Rigidbody& aBody = body(a);
  // Without gravity the ball flies level into the mouth, and later stays wherever it is put.
  aBody.useGravity = false;
  step();
  aBody.setVelocity({0, 0, -10});
  ASSERT_TRUE(stepUntil([&] { return score() == 1; }, 50));
  EXPECT_EQ(aBody.velocity(), Vec3{}) << "the net stops the ball dead";
  EXPECT_EQ(goal.lastScoreText, "BALL_0");

  GameObject* b = held("BALL_1");
  a->transform().setPosition(kAway);
  step();
  moveTo(a, kInsideScoring);
  EXPECT_EQ(score(), 1) << "the same ball twice in a row";
  moveTo(b, kInsideScoring);
  moveTo(b, kAway);
  moveTo(a, kAway);
  moveTo(a, kInsideScoring);
  // The hits are BALL_0, BALL_1 and BALL_0 again. The repeat in between was refused because the
  // last counted name was still BALL_0; counting BALL_1 replaced it.
  EXPECT_EQ(score(), 3) << "counts again after another ball";
}

TEST_F(ScoringTriggers, GoalIsTakenAwayAfterItsCapWhenAskedNineHitsInFreePlay) {
  for (bool freePlay : {false, true}) {
    SCOPED_TRACE(freePlay ? "free play" : "arcade");
    // The score is static, so the hits of the first round would carry over into the second.
    scoreBoardEngine::score = 0;
    utilityEngine::enjoyMode = freePlay;
    GameObject* target = plain("Goal");
    Vec3 mouth{freePlay ? 5.f : -5.f, 0, 0};
    // The false holds back the first frame until the step below, so that the goal, the removal
    // flag and the cap are all set by then.
    auto& goal = zone<validGoalScoreTrigger>("Mouth", mouth, {2, 1, 2}, false);
    goal.goal = target;
    goal.canDestroyGoal = true;
    goal.maxScored = 1;
    step();
    // One past the cap in each mode: the scene's 1 gives 2 in arcade, and the nine hits of free
    // play give 10 although the scene still says 1.
    int removing = freePlay ? 10 : 2;
    for (int i = 1; i <= removing; ++i) {
      GameObject* ball = held("BALL_" + std::to_string(i));
      moveTo(ball, mouth);
      moveTo(ball, kAway);
      ASSERT_EQ(goal.scored, i);
      if (i < removing) {
        EXPECT_NE(world.object(target->id()), nullptr) << "hit " << i;
      }
    }
    // One step of the second went on the move away. Had an earlier hit started the removal, less
    // time than this would be left.
    EXPECT_NEAR(secondsUntilGone(target), 1.0 - kStep, 1e-6);
  }
}

}  // namespace
}  // namespace varnok::targettest
