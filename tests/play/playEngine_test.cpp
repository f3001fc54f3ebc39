// The thrower in a small scene with real physics and the real ball: the impulse of each throw
// style, which drags throw, the ball names and the throw limit, start delays, and the pause.
#include "play/playEngine.hpp"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "ThrowFixture.hpp"

namespace varnok::throwtest {
namespace {

// Compares component by component, so a failure names the axis that is off.
void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One row: the drag is release minus press in pixels, and the impulse is what getShootVector must
// return for it.
struct ImpulseCase {
  ThrowStyle style;
  bool noSide;
  Vec3 drag;
  Vec3 impulse;
};

// Calls the drag-to-impulse calculation directly, without a scene or pointer. For the normal style
// the rows work out as x = -0.02 per pixel, y = 0.015 per pixel and a fixed z of -16, so a drag of
// {120, 400} gives {-2.4, 6, -16}. With noSide the sideways factor halves to -0.01, except for
// pinpon, which keeps -0.005 either way. A style value outside the known ones must give no impulse
// at all.
TEST(ThrowImpulse, EachStyleTurnsTheDragIntoItsImpulse) {
  const std::vector<ImpulseCase> cases = {
      // The worked examples.
      {ThrowStyle::normal, false, {120, 400, 0}, {-2.4f, 6, -16}},
      {ThrowStyle::basket, false, {120, 400, 0}, {-2.4f, 0, -12}},
      {ThrowStyle::basket, false, {-700, 1500, 0}, {14, 0, -18}},
      // Every style, with and without the weaker sideways factor.
      {ThrowStyle::normal, true, {120, 400, 0}, {-1.2f, 6, -16}},
      {ThrowStyle::land, false, {100, 500, 0}, {-2, 5, -9}},
      {ThrowStyle::direct, false, {100, 500, 0}, {-2, 0, -9}},
      {ThrowStyle::directStay, true, {100, 500, 0}, {-1, 0, -9}},
      {ThrowStyle::directHole, false, {100, 500, 0}, {-2, 0, -5}},
      {ThrowStyle::pinpon, false, {100, 500, 0}, {-0.5f, 0, -5}},
      {ThrowStyle::pinpon, true, {100, 500, 0}, {-0.5f, 0, -5}},
      // Only the far side of each part is limited: 500 to the right, 1000 up outside basket scenes.
      {ThrowStyle::normal, false, {900, 1400, 0}, {-10, 15, -16}},
      {ThrowStyle::normal, false, {-900, 200, 0}, {18, 3, -16}},
      {ThrowStyle::direct, false, {0, 2000, 0}, {0, 0, -18}},
      {static_cast<ThrowStyle>(9), false, {100, 500, 0}, {0, 0, 0}},
  };
  for (const ImpulseCase& c : cases) {
    SCOPED_TRACE(std::string(FieldCodec<ThrowStyle>::write(c.style).dump()) + " noSide " +
                 std::to_string(c.noSide) + " drag " + std::to_string(c.drag.x) + "," +
                 std::to_string(c.drag.y));
    playEngine thrower;
    thrower.throwing = c.style;
    thrower.noSide = c.noSide;
    // The upward limit depends on the style, so this has to follow the assignment of throwing. In
    // the basket row with 1500 px up, the limit of 600 at -0.03 per pixel gives z = -18.
    thrower.setMaxY();
    expectNear(thrower.getShootVector(c.drag), c.impulse);
  }
}

// The second thrower keeps its default style, which must also get the limit of 1000.
TEST(ThrowImpulse, OnlyBasketScenesLowerTheUpwardLimit) {
  playEngine basket;
  basket.throwing = ThrowStyle::basket;
  basket.setMaxY();
  EXPECT_EQ(basket.maxY, 600);
  playEngine normal;
  normal.setMaxY();
  EXPECT_EQ(normal.maxY, 1000);
}

// --- drags through the real pointer

struct DragCase {
  const char* what;
  Vec2 delta;
  bool throws;
  // GoogleTest finds this function by its name and uses it to print the parameter, so a failure
  // shows the case's label instead of raw bytes.
  friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.what; }
};

class DragThreshold : public ThrowTest, public ::testing::WithParamInterface<DragCase> {};

// Sends each drag through the pointer and checks every trace of a throw together: the count, the
// status, the body's kinematic state and the ball's motion.
TEST_P(DragThreshold, OnlyALongEnoughUpwardDragThrows) {
  playEngine& thrower = makeThrower();
  ASSERT_TRUE(ballReady(thrower));
  // Keeps hold of this ball, so the checks after the drag still look at it whatever the thrower's
  // own reference points to by then.
  ObjectRef ball = thrower.ball;
  drag(GetParam().delta);
  frame(2);
  bool thrown = GetParam().throws;
  EXPECT_EQ(scoreBoardEngine::shootedCount, thrown ? 1 : 0);
  EXPECT_EQ(thrower.gameStatus, thrown ? GAME_STATUS::WAITING : GAME_STATUS::PLAYING);
  // The waiting ball is kinematic, so gravity cannot move it; a throw must hand it over to the
  // physics.
  EXPECT_EQ(body(ball).isKinematic, !thrown);
  if (thrown) {
    EXPECT_LT(body(ball).velocity().z, -15) << "a normal throw flies away from the player";
  } else {
    expectNear(ball->transform().position(), kStartPoint);
  }
  EXPECT_TRUE(thrower.canTouch) << "every release frees the finger for the next press";
}

// The limit is strict: 100 px up does not throw and 101 does. Only the upward part counts, since
// {400, 90} is about 410 px long and still does not throw.
INSTANTIATE_TEST_SUITE_P(Drags, DragThreshold,
                         ::testing::Values(DragCase{"tap", {0, 0}, false},
                                           DragCase{"up60", {0, 60}, false},
                                           DragCase{"upExactly100", {0, 100}, false},
                                           DragCase{"up101", {0, 101}, true},
                                           DragCase{"sidewaysWithLittleLift", {400, 90}, false},
                                           DragCase{"downwards", {0, -400}, false},
                                           DragCase{"longUpLeft", {-300, 700}, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// Checks that the impulse from the table reaches the real body: the drag {120, 400} in the normal
// style should give a velocity close to {-2.4, 6, -16}.
TEST_F(ThrowTest, AThrownBallLeavesWithTheImpulseOfTheDrag) {
  playEngine& thrower = makeThrower(ThrowStyle::normal);
  ASSERT_TRUE(ballReady(thrower));
  ObjectRef ball = thrower.ball;
  drag({120, 400});
  // A unit-mass ball: the impulse, less at most one frame (two steps) of gravity.
  gameSecondsUntil([&] { return !body(ball).isKinematic && body(ball).velocity().z != 0; }, 1);
  Vec3 v = body(ball).velocity();
  EXPECT_NEAR(v.x, -2.4f, 0.05f);
  EXPECT_NEAR(v.z, -16, 0.05f);
  // The expected value is 6 - 0.196, about 5.8, and the tolerance of 0.2 admits both the full 6
  // and a ball that has fallen for up to about 0.04 s.
  EXPECT_NEAR(v.y, 6 - 0.02f * 9.81f, 0.2f);
}

TEST_F(ThrowTest, TheReadyBallHangsStillAtTheStartPointTurnedByTheStartVector) {
  playEngine& thrower = makeThrower();
  thrower.ballStartVector = {0, 90, 0};
  ASSERT_TRUE(ballReady(thrower));
  // Long enough to expose a ball that is not held: falling freely for 2 s it would drop nearly 20
  // units.
  gameSeconds(2);
  GameObject* ball = thrower.ball.get();
  expectNear(ball->transform().position(), kStartPoint);
  // A quarter turn about y carries the x axis onto -z, which shows that the start vector is taken
  // as degrees about each axis.
  expectNear(ball->transform().rotation() * Vec3{1, 0, 0}, {0, 0, -1});
  EXPECT_TRUE(body(thrower.ball).isKinematic);
}

// Plays a game to its throw limit. A ball takes its number from the throws made before it, so the
// first is BALL_0, and the fifth throw leads to GAMEOVER instead of another wait.
TEST_F(ThrowTest, AGameOfFiveThrowsNamesItsBallsByThrowCountAndStopsAtTheLimit) {
  playEngine& thrower = makeThrower(ThrowStyle::normal, 5);
  thrower.throwSound = soundsEngine::Sound::pinpon;
  ASSERT_TRUE(ballReady(thrower));
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(thrower.ball->name(), "BALL_" + std::to_string(n));
    drag({0, 500});
    EXPECT_EQ(scoreBoardEngine::shootedCount, n + 1);
    if (n < 4) {
      gameSeconds(0.9);
      EXPECT_EQ(thrower.gameStatus, GAME_STATUS::WAITING)
          << "the next ball comes a second after the throw";
      // With the 0.9 s already passed, the next ball must appear between 0.9 and 1.1 s after the
      // throw.
      ASSERT_TRUE(ballReady(thrower, 0.2));
    }
  }
  EXPECT_EQ(thrower.gameStatus, GAME_STATUS::GAMEOVER);
  gameSeconds(3);
  drag({0, 500});
  // The sixth drag must neither count nor add a ball or a sound, so the two lists below still hold
  // five entries each.
  EXPECT_EQ(scoreBoardEngine::shootedCount, 5);
  EXPECT_EQ(ballNames(),
            (std::vector<std::string>{"BALL_0", "BALL_1", "BALL_2", "BALL_3", "BALL_4"}));
  EXPECT_EQ(PlayedSounds::get().take(), std::vector<std::string>(5, "pinpon"));
}

struct StartCase {
  const char* what;
  bool enjoy, multiplayer;
  // Game seconds from the thrower's first frame to the first ball that can be thrown.
  double firstBall;
  friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.what; }
};

class StartDelay : public ThrowTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartDelay, TheFirstBallWaitsForTheLevelIndicatorOrCountdown) {
  // The mode is set before the thrower is made, so its first frame already sees it.
  utilityEngine::enjoyMode = GetParam().enjoy;
  utilityEngine::isMultiplayerMode = GetParam().multiplayer;
  playEngine& thrower = makeThrower();
  frame();  // the thrower's first frame
  double opened = world->time();
  // Brackets the moment from both sides: for a delay of 6 s there is no ball at 5.9 s, and one
  // must be ready by 6.1 s.
  gameSeconds(GetParam().firstBall - 0.1);
  EXPECT_FALSE(thrower.ball);
  ASSERT_TRUE(ballReady(thrower, 0.2));
  EXPECT_NEAR(world->time() - opened, GetParam().firstBall, 0.05);
}

// The last row has both flags set and still waits 6 s, so multiplayer outweighs the short practice
// delay.
INSTANTIATE_TEST_SUITE_P(Modes, StartDelay,
                         ::testing::Values(StartCase{"arcade", false, false, 6},
                                           StartCase{"practice", true, false, 2},
                                           StartCase{"duelOrEvent", true, true, 6}),
                         [](const auto& info) { return std::string(info.param.what); });

// allowAgainShoot is static and so outlives a scene. A value left true must not cut short the 2 s
// practice delay: no ball at 1.5 s, but one within the following second.
TEST_F(ThrowTest, ARequestLeftByThePreviousSceneDoesNotPlaceABallEarly) {
  utilityEngine::enjoyMode = true;
  playEngine::allowAgainShoot = true;
  playEngine& thrower = makeThrower();
  gameSeconds(1.5);
  EXPECT_FALSE(thrower.ball);
  EXPECT_TRUE(ballReady(thrower, 1));
}

TEST_F(ThrowTest, DragsAreIgnoredWhilePlayIsHeldOrTheGameIsOver) {
  playEngine& thrower = makeThrower();
  ASSERT_TRUE(ballReady(thrower));
  gameEndEngine::paused = true;
  drag({0, 500});
  // Cleared before the next flag is set, so each drag is blocked by one flag alone.
  gameEndEngine::paused = false;
  gameEndEngine::isGameOver = true;
  drag({0, 500});
  EXPECT_EQ(scoreBoardEngine::shootedCount, 0);
  EXPECT_EQ(thrower.gameStatus, GAME_STATUS::PLAYING) << "the ball stays ready";
  gameEndEngine::isGameOver = false;
  drag({0, 500});
  EXPECT_EQ(scoreBoardEngine::shootedCount, 1);
}

// Pauses 0.3 s into the wait for the next ball, lets 3 real seconds pass, and checks that the
// flight and the wait both resume where they stopped.
TEST_F(ThrowTest, PauseFreezesBallsInFlightAndTheWaitForTheNextBall) {
  playEngine& thrower = makeThrower();
  gameEndEngine& pause = makePause();
  ASSERT_TRUE(ballReady(thrower));
  ObjectRef thrown = thrower.ball;
  drag({0, 500});
  gameSeconds(0.3);
  pause.actionPause();
  Vec3 frozenAt = thrown->transform().position();
  realSeconds(3);
  EXPECT_EQ(thrown->transform().position(), frozenAt);
  EXPECT_EQ(thrower.gameStatus, GAME_STATUS::WAITING) << "the one-second wait did not elapse";
  drag({0, 500});
  EXPECT_EQ(scoreBoardEngine::shootedCount, 1);

  pause.actionContinue();
  EXPECT_EQ(world->timeScale(), 2);
  frame();
  EXPECT_LT(thrown->transform().position().z, frozenAt.z) << "the ball flies on";
  // About 0.7 s of the wait is left, so 0.8 s is enough for the rest but not for a wait that
  // starts over.
  EXPECT_TRUE(ballReady(thrower, 0.8))
      << "the next ball comes when the rest of the second has passed";
}

// A press that was not recorded leaves the start position at the origin, so the release at {540,
// 760} counts as a drag of {540, 760}. Either measure would be long enough to throw; only the
// sideways speed tells them apart.
TEST_F(ThrowTest, AReleaseWhosePressCameBeforeTheFirstBallIsMeasuredFromTheOrigin) {
  playEngine& thrower = makeThrower();
  press({540, 300});  // during the start delay: not recorded
  runQueuedInput();
  ASSERT_TRUE(ballReady(thrower));
  EXPECT_TRUE(thrower.canTouch);
  ObjectRef thrown = thrower.ball;
  release({540, 760});
  runQueuedInput();
  EXPECT_EQ(scoreBoardEngine::shootedCount, 1);
  EXPECT_TRUE(thrower.canTouch);
  // From the origin the drag leans 540 px right (limited to 500), which sends the ball to -x;
  // measured from the unrecorded press it would have gone straight.
  gameSecondsUntil([&] { return body(thrown).velocity().z != 0; }, 1);
  // The 540 px are limited to 500, and 500 at -0.02 per pixel gives -10.
  EXPECT_NEAR(body(thrown).velocity().x, -10, 0.05f);
}

// A drag begun in the second before the next ball, measured from the press recorded before it.
struct GapRelease {
  float aboveRecordedPress;
  int throwsAfter;
};
class PressInTheGap : public ThrowTest, public ::testing::WithParamInterface<GapRelease> {};

// The first drag records its press. The second press comes while the thrower is WAITING and is not
// recorded, so its release is measured from the first one: 450 px above throws again, 50 px does
// not.
TEST_P(PressInTheGap, TheReleaseThrowsWhenFarEnoughAboveTheRecordedPress) {
  playEngine& thrower = makeThrower();
  ASSERT_TRUE(ballReady(thrower));
  drag({0, 500});
  ASSERT_EQ(scoreBoardEngine::shootedCount, 1);
  ASSERT_EQ(thrower.gameStatus, GAME_STATUS::WAITING);
  press({540, 320});
  runQueuedInput();
  ASSERT_TRUE(ballReady(thrower, 1.5));
  release({540, kFinger.y + GetParam().aboveRecordedPress});
  runQueuedInput();
  EXPECT_EQ(scoreBoardEngine::shootedCount, GetParam().throwsAfter);
  EXPECT_TRUE(thrower.canTouch);
}

// GoogleTest allows only letters, digits and underscores in these names, so the float is cast to
// an int to keep a decimal point out.
INSTANTIATE_TEST_SUITE_P(Releases, PressInTheGap,
                         ::testing::Values(GapRelease{450, 2}, GapRelease{50, 1}),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.aboveRecordedPress)) +
                                  "pxAbove";
                         });

// While canTouch is false a new press is not recorded. The release missed during the pause leaves
// it false, so the press at y 1500 changes nothing and its release is measured from y 300.
TEST_F(ThrowTest, AReleaseDuringThePauseLeavesThePressRecordedForTheNextRelease) {
  playEngine& thrower = makeThrower();
  ASSERT_TRUE(ballReady(thrower));
  press({540, 300});
  runQueuedInput();
  gameEndEngine::paused = true;
  release({540, 320});
  runQueuedInput();
  gameEndEngine::paused = false;
  EXPECT_FALSE(thrower.canTouch) << "the release while paused was not followed";
  ObjectRef thrown = thrower.ball;
  press({540, 1500});
  runQueuedInput();
  EXPECT_EQ(thrower.touchStartPosition, (Vec3{540, 300, 0})) << "the first press stays the measure";
  release({540, 1560});
  runQueuedInput();
  EXPECT_EQ(scoreBoardEngine::shootedCount, 1)
      << "1260 px above the first press, not 60 above the second";
  gameSecondsUntil([&] { return body(thrown).velocity().z != 0; }, 1);
  // The limit of 1000 at 0.015 per pixel gives 15. The tolerance leaves room for a little gravity
  // and still rules out 18.9.
  EXPECT_NEAR(body(thrown).velocity().y, 15, 1) << "1260 px up, limited to maxY (unlimited: 18.9)";
}

// Left is -x, so the spin must be negative about x and nearly nothing about the other axes.
TEST_F(ThrowTest, ASpinningThrowTurnsAboutTheLeftAxis) {
  playEngine& thrower = makeThrower();
  thrower.shootRotate = true;
  ASSERT_TRUE(ballReady(thrower));
  ObjectRef ball = thrower.ball;
  drag({0, 500});
  gameSecondsUntil([&] { return body(ball).angularVelocity().x != 0; }, 0.5);
  Vec3 spin = body(ball).angularVelocity();
  EXPECT_LT(spin.x, -1);
  EXPECT_NEAR(spin.y, 0, 1e-3);
  EXPECT_NEAR(spin.z, 0, 1e-3);
}

// A ball destroyed while it hangs ready must not cost the player a throw. The count stays at 0, so
// the replacement is named BALL_0 again, and it comes without the one-second wait that follows a
// real throw.
TEST_F(ThrowTest, ABallRemovedBeforeItsThrowCountsNothingAndIsReplaced) {
  playEngine& thrower = makeThrower();
  ASSERT_TRUE(ballReady(thrower));
  world->destroy(thrower.ball.get());
  frame();
  drag({0, 500});
  EXPECT_EQ(scoreBoardEngine::shootedCount, 0);
  ASSERT_TRUE(ballReady(thrower, 0.2));
  EXPECT_EQ(thrower.ball->name(), "BALL_0");
  drag({0, 500});
  EXPECT_EQ(scoreBoardEngine::shootedCount, 1);
}

}  // namespace
}  // namespace varnok::throwtest
