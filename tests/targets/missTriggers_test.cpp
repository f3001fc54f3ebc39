// The catchers and clean-up volumes: what each removes and after how long, by mode, and the
// bottom catchers that count what is knocked down into them once per name.
#include <gtest/gtest.h>

#include "targets/TargetFixture.hpp"
#include "targets/ballTableDestroyTrigger.hpp"
#include "targets/bottomTrigger.hpp"
#include "targets/bottomTrigger1.hpp"
#include "targets/bottomTriggerForJustBall.hpp"
#include "targets/bottomTriggerForJustBallPractice.hpp"
#include "targets/passDestroyTrigger.hpp"
#include "targets/tableDestroyTrigger.hpp"

namespace varnok::targettest {
namespace {

using Strings = std::vector<std::string>;
// The centre of every volume in the removal cases, and the spot where the entering object is put.
constexpr Vec3 kInside{0, 0, 0};

// One row of the removal table. `make` builds the volume inside the running test, because the rows
// are created before any test has a world.
struct RemovalCase {
  const char* name;
  std::function<void(TargetTest&)> make;
  bool freePlay;
  const char* entering;
  double removedAfter;  // game seconds after entering; negative: it stays
};

// GoogleTest finds this by argument lookup and prints the row's name in failure messages instead
// of its raw bytes.
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class Removals : public TargetTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(Removals, RemoveWhatTheyAreForAfterTheirDelay) {
  const RemovalCase& c = GetParam();
  // Set before the volume is made, since making it already runs its first frame.
  utilityEngine::enjoyMode = c.freePlay;
  c.make(*this);
  GameObject* o = held(c.entering);
  moveTo(o, kInside);
  // The limit of 6 seconds lies above the longest delay in the table, 5.0. An object that outlives
  // it gives exactly -1, so the rows for things that stay are compared by the same line.
  EXPECT_NEAR(secondsUntilGone(o, 6), c.removedAfter, 1e-6);
  // No row turns scoring on, so neither a count nor a sound may come from a removal.
  EXPECT_EQ(score(), 0);
  EXPECT_TRUE(sounds().empty());
}

template <class T>
std::function<void(TargetTest&)> volume() {
  // The caller names only the component type; the lambda places the default 2 by 1 by 2 box around
  // kInside.
  return [](TargetTest& t) { t.zone<T>("Volume", kInside); };
}

// The last argument turns each row's name into part of the test's name, so names must be unique
// and free of spaces and dashes. Rows come in pairs where mode or prefix matters: the same volume
// with the other mode, or with an object it must leave alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, Removals,
    ::testing::Values(
        RemovalCase{"CatcherThatMayNotScoreRemovesEverything", volume<bottomTrigger>(), false,
                    "Box_0", 5.0},
        RemovalCase{"QuickCatcherRemovesEverything", volume<bottomTrigger1>(), true, "Can_0", 1.0},
        RemovalCase{"BallFloorRemovesBalls", volume<bottomTriggerForJustBall>(), false, "BALL_0",
                    3.0},
        RemovalCase{"BallFloorLeavesBoxes", volume<bottomTriggerForJustBall>(), false, "Box_0", -1},
        RemovalCase{"BallFloorWithOtherPrefix",
                    [](TargetTest& t) {
                      // The prefix is changed after the volume's first frame, so this row also
                      // needs the component to use the value it holds when the can enters.
                      t.zone<bottomTriggerForJustBall>("Volume", kInside).objPrefix = "Can_";
                    },
                    false, "Can_3", 3.0},
        RemovalCase{"PracticeFloorWaitsFiveSecondsInArcade",
                    volume<bottomTriggerForJustBallPractice>(), false, "BALL_0", 5.0},
        RemovalCase{"PracticeFloorWaitsHalfASecondInFreePlay",
                    volume<bottomTriggerForJustBallPractice>(), true, "BALL_0", 0.5},
        RemovalCase{"TableKeepsBallsInArcade", volume<tableDestroyTrigger>(), false, "BALL_0", -1},
        RemovalCase{"TableClearsBallsInFreePlay", volume<tableDestroyTrigger>(), true, "BALL_0",
                    2.0},
        RemovalCase{"TableLeavesBoxesInFreePlay", volume<tableDestroyTrigger>(), true, "Box_0", -1},
        RemovalCase{"BallTableClearsBallsInArcade", volume<ballTableDestroyTrigger>(), false,
                    "BALL_0", 2.0},
        RemovalCase{"BallTableLeavesCans", volume<ballTableDestroyTrigger>(), true, "Can_0", -1},
        RemovalCase{"PassVolumeRemovesBalls", volume<passDestroyTrigger>(), false, "BALL_0", 5.0},
        RemovalCase{"PassVolumeLeavesBoxes", volume<passDestroyTrigger>(), true, "Box_0", -1}),
    [](const auto& info) { return std::string(info.param.name); });

class BottomCatchers : public TargetTest {};

TEST_F(BottomCatchers, ACanBouncingTwiceIntoACountingCatcherCountsOnce) {
  // The floor's top is at -2 and the catcher fills the unit above it. The can's underside starts
  // 2.7 above the floor; keeping 0.9 of its speed it rises again to about 0.81 * 2.7 = 2.2, well
  // clear of the catcher's top at -1, and so falls in anew.
  floor(-2)->getComponent<BoxCollider>()->bounciness = 0.9f;
  auto& catcher = zone<bottomTrigger>("Catcher", {0, -1.5f, 0}, {6, 1, 6});
  catcher.canScore = true;
  catcher.scoreText = "Can_";
  catcher.playSound = true;
  GameObject* can = ball("Can_0", {0, 1, 0}, 0.3f);
  can->getComponent<SphereCollider>()->bounciness = 0.9f;
  // Lands inside the six-unit-wide catcher but lacks the prefix: it must be removed without being
  // counted.
  ObjectRef missed(ball("BALL_0", {2, 1, 0}));
  int entries = 0;
  bool inside = false;
  ObjectRef canRef(can);
  // Stops at 4 seconds, before the catcher's five-second delay can remove the can.
  while (canRef && world.time() < 4) {
    step();
    // The step may have destroyed the can, after which the raw pointer below must not be used.
    if (!canRef) break;
    // 0.3 is the can's radius and -1 the catcher's top, so this tells whether its underside has
    // dipped in.
    bool nowInside = can->transform().position().y - 0.3f < -1.0f;
    if (nowInside && !inside) ++entries;
    inside = nowInside;
  }
  // Without a second entry the checks for a single count would pass and prove nothing.
  ASSERT_GE(entries, 2) << "the can did not bounce back in";
  EXPECT_EQ(score(), 1);
  EXPECT_EQ(sounds(), Strings{"valid"});
  EXPECT_EQ(catcher.scoredName.names(), Strings{"Can_0"});
  // 400 frames are 8 seconds, more than the whole delay.
  ASSERT_TRUE(stepUntil([&] { return !missed; }, 400)) << "everything that falls in goes";
}

TEST_F(BottomCatchers, QuickCatcherCountsNewNamesWithItsPrefixAndRemovesAfterOneSecond) {
  auto& catcher = zone<bottomTrigger1>("Catcher", kInside);
  catcher.canScore = true;
  catcher.scoreText = "Box_";
  GameObject* a = held("Box_0");
  GameObject* b = held("Box_1");
  // In, out and in again: one name entering twice gives one point, and Box_1 gives the second.
  moveTo(a, kInside);
  moveTo(a, kAway);
  moveTo(a, kInside);
  moveTo(b, kInside);
  EXPECT_EQ(score(), 2);
  EXPECT_TRUE(sounds().empty()) << "silent unless playSound";
  // `b` entered in the frame just run, so its full second is still ahead.
  EXPECT_NEAR(secondsUntilGone(b), 1.0, 1e-6);
}

}  // namespace
}  // namespace varnok::targettest
