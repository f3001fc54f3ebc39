// Moving, turning, breaking and sounding targets in small physics scenes: the ping-pong steps
// and their turning points, turns on the game clock, breaking by impact speed, released pieces.
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/audio/AudioBackend.hpp"
#include "targets/TargetFixture.hpp"
#include "targets/breakObject.hpp"
#include "targets/breakTryObject.hpp"
#include "targets/breakTryObjectPractice.hpp"
#include "targets/hitObjSound.hpp"
#include "targets/objGoalMoveHelper.hpp"
#include "targets/objMoveHelper.hpp"
#include "targets/objSound.hpp"
#include "targets/objTurnHelper.hpp"
#include "targets/objTurnHelperWithLimit.hpp"

namespace varnok::targettest {
namespace {

using Strings = std::vector<std::string>;

class MovingTargets : public TargetTest {
 public:
  // The positions along `axis` at which the mover turned, over `steps` physics steps.
  template <class Mover>
  std::vector<float> turningPoints(Mover& mover, GameObject* moved, Vec3 axis, int steps) {
    // Watches `moveSide` and notes where the object stood before the step in which it changed.
    // That is the farthest point reached, provided the mover checks its limits before it moves;
    // the tests below therefore expect values slightly past the limit.
    std::vector<float> turns;
    int side = mover.moveSide;
    for (int i = 0; i < steps; ++i) {
      float before = Vec3::dot(moved->transform().position(), axis);
      step();
      if (mover.moveSide != side) turns.push_back(before);
      side = mover.moveSide;
    }
    return turns;
  }
};

TEST_F(MovingTargets, MoverStartedAtZeroStepsAQuarterOfATenthTowardMinusXAndTurnsPastFive) {
  GameObject* hoop = plain("Hoop");
  hoop->transform().setPosition({0, 2, -4});
  auto& mover = *plain("Mover")->addComponent<objMoveHelper>();
  mover.moveObject = hoop;
  // The first frame fills in the limits that were left unset, five units either way of where the
  // object starts: x 0 gives -5 and 5, y 2 gives -3, z -4 gives 1.
  step();
  EXPECT_FLOAT_EQ(mover.minX, -5);
  EXPECT_FLOAT_EQ(mover.maxX, 5);
  EXPECT_FLOAT_EQ(mover.minY, -3);
  EXPECT_FLOAT_EQ(mover.maxZ, 1);
  float before = hoop->transform().position().x;
  step();
  EXPECT_NEAR(hoop->transform().position().x - before, -0.025f, 1e-5);

  // At 0.025 a step, 200 steps lead to the first turn and about 400 more to each one after it, so
  // 1400 steps hold three turns.
  std::vector<float> turns = turningPoints(mover, hoop, {1, 0, 0}, 1400);
  ASSERT_GE(turns.size(), 3u);
  EXPECT_LT(turns[0], -5);
  // The mover may overshoot by at most one step; the extra 1e-3 takes up the rounding that
  // hundreds of float additions gather.
  EXPECT_GT(turns[0], -5 - 0.025f - 1e-3f);
  EXPECT_GT(turns[1], 5);
  EXPECT_LT(turns[1], 5 + 0.025f + 1e-3f);
  EXPECT_LT(turns[2], -5);
  // Compared exactly, because the mover must not write a changed value to the other two axes.
  EXPECT_EQ(hoop->transform().position().y, 2);
  EXPECT_EQ(hoop->transform().position().z, -4);
}

// `goal` picks the component, `perStep` is the distance covered in one frame and `reach` the
// distance from the start to either turning point.
struct MoveCase {
  const char* name;
  bool goal;
  MoveStyle move;
  Vec3 axis;
  float perStep;
  float reach;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class Movers : public MovingTargets, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Movers, TravelAlongTheirAxisOnlyBetweenTheStartAndTheirReach) {
  const MoveCase& c = GetParam();
  GameObject* target = plain("Target");
  // Starting at 1 on every axis sets limits counted from the start apart from limits counted from
  // the origin.
  target->transform().setPosition({1, 1, 1});
  // A generic lambda, since the two movers are separate types that merely share the field names
  // used here.
  auto run = [&](auto& mover) {
    mover.move = c.move;
    mover.moveObject = target;
    step();
    Vec3 before = target->transform().position();
    step();
    Vec3 moved = target->transform().position() - before;
    // The first move goes toward the negative end of the axis, hence the minus sign.
    EXPECT_NEAR(Vec3::dot(moved, c.axis), -c.perStep, 1e-5);
    // Takes the part along the axis out of the move; what is left is drift to the side and must be
    // zero.
    EXPECT_NEAR((moved - c.axis * Vec3::dot(moved, c.axis)).length(), 0, 1e-6);
    std::vector<float> turns =
        turningPoints(mover, target, c.axis, static_cast<int>(4.5f * c.reach / c.perStep));
    ASSERT_GE(turns.size(), 2u);
    EXPECT_NEAR(turns[0], 1 - c.reach, c.perStep);
    EXPECT_NEAR(turns[1], 1 + c.reach, c.perStep);
  };
  if (c.goal) run(*plain("Mover")->addComponent<objGoalMoveHelper>());
  else run(*plain("Mover")->addComponent<objMoveHelper>());
}

// The goal moving up and down covers 0.25 a step and its two units in 8 steps; the other goal
// styles need 100. The step count and the tolerance both come from `perStep`, so each row is
// measured on its own scale.
INSTANTIATE_TEST_SUITE_P(
    Cases, Movers,
    ::testing::Values(MoveCase{"TargetInDepth", false, MoveStyle::vertical, {0, 0, 1}, 0.025f, 5},
                      MoveCase{"TargetUpAndDown", false, MoveStyle::up, {0, 1, 0}, 0.025f, 5},
                      MoveCase{"GoalSideways", true, MoveStyle::horizontal, {1, 0, 0}, 0.02f, 2},
                      MoveCase{"GoalInDepth", true, MoveStyle::vertical, {0, 0, 1}, 0.02f, 2},
                      MoveCase{"GoalUpAndDown", true, MoveStyle::up, {0, 1, 0}, 0.25f, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovingTargets, TurningPointsTheSceneSetsAreKept) {
  GameObject* target = plain("Target");
  auto& mover = *plain("Mover")->addComponent<objMoveHelper>();
  mover.moveObject = target;
  // Only `minX` is given; `maxX` is still filled in from the start, 0 + 5.
  mover.minX = -1;
  mover.cMove = 0.3f;
  step();
  EXPECT_EQ(mover.minX, -1);
  EXPECT_EQ(mover.maxX, 5);
  std::vector<float> turns = turningPoints(mover, target, {1, 0, 0}, 40);
  ASSERT_FALSE(turns.empty());
  // The value fits steps of 0.075, a quarter of `cMove`: thirteen reach -0.975, still inside, and
  // the fourteenth reaches -1.05, the first point past -1.
  EXPECT_NEAR(turns[0], -1.05f, 1e-4);
}

TEST_F(MovingTargets, SpinnerTurnsFortyDegreesPerGameSecondAboutItsOwnZAndStopsWithTheClock) {
  GameObject* wheel = plain("Wheel");
  wheel->transform().setEulerAngles({90, 0, 0});  // lying flat: its own z points down
  wheel->addComponent<objTurnHelper>();
  step();
  Quat start = wheel->transform().rotation();
  seconds(1);
  // Multiplying on the right applies the 40 degrees in the wheel's own frame; on the left they
  // would turn it about the world's z.
  Quat expected = start * Quat::euler(0, 0, 40);
  // A quaternion and its negative describe the same rotation, so the absolute value of their dot
  // product is compared with 1.
  Quat now = wheel->transform().rotation();
  EXPECT_NEAR(
      std::abs(now.x * expected.x + now.y * expected.y + now.z * expected.z + now.w * expected.w),
      1, 1e-5);

  world.setTimeScale(0);
  // This runs fifty frames, not one second of game time: with the time scale at 0 the frames pass
  // and the clock stands.
  seconds(1);
  Quat paused = wheel->transform().rotation();
  EXPECT_EQ(paused, now);
}

TEST_F(MovingTargets, SwingTurnsBackAtItsLimitsOnTheRotationsZ) {
  GameObject* pendulum = plain("Pendulum");
  auto& swing = *pendulum->addComponent<objTurnHelperWithLimit>();
  step();
  // The limits apply to the quaternion's z, not to degrees. For a turn about z alone that is the
  // sine of half the angle, so 0.3 is a swing of about 35 degrees.
  EXPECT_FLOAT_EQ(swing.minZ, -0.3f);
  EXPECT_FLOAT_EQ(swing.maxZ, 0.3f);
  float low = 0, high = 0;
  int turns = 0, side = swing.moveSide;
  // At half a degree a frame the first limit is about 70 frames away and each full swing takes
  // about 140, so 1000 frames hold more than the four turns asked for.
  for (int i = 0; i < 1000; ++i) {
    step();
    float z = pendulum->transform().rotation().z;
    low = std::min(low, z);
    high = std::max(high, z);
    if (swing.moveSide != side) ++turns;
    side = swing.moveSide;
  }
  // One frame turns 0.5 degrees: the quaternion's z moves by about 0.004.
  EXPECT_NEAR(low, -0.3f, 0.005f);
  EXPECT_NEAR(high, 0.3f, 0.005f);
  EXPECT_GE(turns, 4);
}

class Breaking : public MovingTargets {
 public:
  Breaking() {
    // A template rather than a scene object, so that the search for active copies below finds just
    // what the breaking made.
    broken = world.createTemplate("Broken");
    for (int i = 0; i < 2; ++i) {
      GameObject* piece = world.createObject("Piece" + std::to_string(i), &broken->transform());
      piece->transform().setLocalPosition({i == 0 ? -0.3f : 0.3f, 0, 0});
      piece->addComponent<BoxCollider>()->size = {0.5f, 1, 1};
      // Without gravity, any speed found on a piece must come from the burst.
      piece->addComponent<Rigidbody>()->useGravity = false;
    }
  }
  breakObject& vase(Vec3 at) {
    GameObject* o = plain("Vase");
    o->transform().setPosition(at);
    // Turned and scaled so that a copy which failed to take over the vase's rotation or scale
    // would show it.
    o->transform().setEulerAngles({0, 30, 0});
    o->transform().setLocalScale({2, 2, 2});
    o->addComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    auto* b = o->addComponent<breakObject>();
    b->brokenObject = broken;
    return *b;
  }
  // A free body without gravity: it hangs where it is put until something pushes it, so its
  // velocity shows the push alone.
  GameObject* still(const std::string& name, Vec3 at) {
    GameObject* o = ball(name, at);
    body(o).useGravity = false;
    return o;
  }
  GameObject* broken = nullptr;
};

TEST_F(Breaking, AContactAtTheThresholdSpeedLeavesItWholeAndAFasterOneBreaksItOnce) {
  breakObject& target = vase({0, 0, 0});
  GameObject* near = still("Near", {2, 0, 0});
  GameObject* far = still("Far", {4.5f, 0, 0});
  step();
  // Calling the handler directly gives the exact impact speed, which a simulated collision could
  // not. Exactly 10 must not break the vase; the limit itself is still harmless.
  target.OnCollisionEnter({near, 10.0f, {}});
  EXPECT_FALSE(target.gameObject().isPendingDestroy());

  target.OnCollisionEnter({near, 10.5f, {}});
  // The second hit arrives in the same frame, while the vase is marked for destruction but still
  // there; it must not make another copy.
  target.OnCollisionEnter({near, 30.0f, {}});
  EXPECT_TRUE(target.gameObject().isPendingDestroy());
  // The frame removes the vase and lets the burst turn into velocity.
  step();
  EXPECT_EQ(world.find("Vase"), nullptr);
  std::vector<GameObject*> copies;
  world.visitActive([&](GameObject& o) {
    if (o.name() == "Broken") copies.push_back(&o);
    return true;
  });
  ASSERT_EQ(copies.size(), 1u) << "broken once";
  Transform& copy = copies[0]->transform();
  EXPECT_EQ(copy.position(), (Vec3{0, 0, 0}));
  EXPECT_NEAR(copy.eulerAngles().y, 30, 1e-3);
  EXPECT_EQ(copy.localScale(), (Vec3{2, 2, 2}));

  // Strength 10.5 at the centre, falling off to zero at 4 units, for one step of 0.02 s; the
  // direction comes from 3 units below the centre.
  Vec3 away = (Vec3{2, 0, 0} - Vec3{0, -3, 0}).normalized();
  // Worked out: 10.5 * 0.5 * 0.02 = 0.105, along (2, 3, 0) / 3.606, gives about 0.058 in x and
  // 0.087 in y. The upward part comes from the lowered centre, as the ball itself is level with
  // the vase.
  Vec3 expected = away * (10.5f * (1 - 2.0f / 4) * 0.02f);
  Vec3 v = body(near).velocity();
  EXPECT_NEAR(v.x, expected.x, 1e-4);
  EXPECT_NEAR(v.y, expected.y, 1e-4);
  // At 4.5 units it lies outside the radius of 4, so not even a small push is allowed.
  EXPECT_EQ(body(far).velocity(), Vec3{}) << "beyond the radius";
  float pieceSpeed = 0;
  for (Transform* piece : copy.children())
    pieceSpeed =
        std::max(pieceSpeed, piece->gameObject().getComponent<Rigidbody>()->velocity().length());
  EXPECT_GT(pieceSpeed, 0) << "the pieces are pushed out too";
}

TEST_F(Breaking, ABallHittingHardBreaksItAndAGentleOneBouncesOff) {
  vase({0, 0, 0});
  GameObject* gentle = still("BALL_0", {0, 0, 3});
  step();
  body(gentle).setVelocity({0, 0, -8});
  // At speed 8 the ball would cover 6.4 units in these 40 frames, more than enough to reach the
  // vase from 3 units away.
  step(40);
  ASSERT_NE(world.find("Vase"), nullptr);
  // Cleared away because it has bounced back along the path the next ball takes.
  world.destroy(gentle);
  GameObject* hard = still("BALL_1", {0, 0, 3});
  step();
  body(hard).setVelocity({0, 0, -12});
  ASSERT_TRUE(stepUntil([&] { return world.find("Vase") == nullptr; }, 40));
  EXPECT_NE(world.find("Broken"), nullptr);
  EXPECT_EQ(score(), 0) << "breaking is no hit";
}

// Balls pass the wall's volume in front of the bricks, clear of them.
constexpr Vec3 kThrough{0, 2, 0.7f};

class Pieces : public MovingTargets {
 public:
  template <class T>
  T& wall() {
    // The bricks are added after the trigger's first frame and stand inside its volume, so the
    // trigger has to tell them from balls.
    auto& trigger = zone<T>("Wall", {0, 2, 0}, {2, 2, 2});
    for (int i = 0; i < 3; ++i) {
      GameObject* piece = plain("Brick" + std::to_string(i));
      piece->transform().setPosition({-0.6f + 0.6f * static_cast<float>(i), 2, 0});
      piece->addComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.2f};
      // Kinematic bodies ignore gravity, which is what holds the bricks up until the trigger
      // releases them.
      piece->addComponent<Rigidbody>()->isKinematic = true;
      trigger.allPiece.push_back(piece);
    }
    step();
    return trigger;
  }
  // If even the highest piece has sunk, all have. Every reference must still point to a living
  // object, and an empty list gives -100, which would pass for fallen pieces.
  float highestPiece(const std::vector<ObjectRef>& pieces) {
    float y = -100;
    for (const ObjectRef& p : pieces) y = std::max(y, p->transform().position().y);
    return y;
  }
};

TEST_F(Pieces, TheFirstBallThroughCountsAndEveryBallThroughLetsThePiecesFall) {
  auto& wall = this->wall<breakTryObject>();
  GameObject* box = held("Box_0");
  // A box goes through first to show that entering alone releases nothing.
  moveTo(box, kThrough);
  step(10);
  EXPECT_EQ(highestPiece(wall.allPiece), 2) << "held until a ball comes";
  GameObject* first = held("BALL_0");
  moveTo(first, kThrough);
  EXPECT_EQ(score(), 1);
  EXPECT_EQ(sounds(), Strings{"woodDestroy"});
  step(25);
  EXPECT_LT(highestPiece(wall.allPiece), 1.8f) << "released pieces fall";
  GameObject* second = held("BALL_1");
  moveTo(second, kThrough);
  EXPECT_EQ(score(), 1);
  EXPECT_TRUE(sounds().empty());
  // Three seconds is longer than the two after which the practice wall clears its ball in free
  // play.
  seconds(3);
  EXPECT_NE(world.object(first->id()), nullptr) << "the arcade wall leaves balls alone";
}

TEST_F(Pieces, PracticeWallClearsTheCountingBallInFreePlayOnly) {
  for (bool freePlay : {false, true}) {
    SCOPED_TRACE(freePlay ? "free play" : "arcade");
    // Both passes share one fixture, so the count from the first must be cleared for the second to
    // expect 1 again.
    scoreBoardEngine::score = 0;
    utilityEngine::enjoyMode = freePlay;
    auto& wall = this->wall<breakTryObjectPractice>();
    ObjectRef ball = held(freePlay ? "BALL_1" : "BALL_0");
    moveTo(ball.get(), kThrough);
    EXPECT_EQ(score(), 1);
    EXPECT_EQ(sounds(), Strings{"woodDestroy"});
    step(25);
    EXPECT_LT(highestPiece(wall.allPiece), 1.8f) << "released before the hit is counted";
    // The ball entered 25 frames ago, so 2.0 - 0.5 = 1.5 seconds remain in free play; in arcade it
    // outlives the limit of 3 and gives -1.
    EXPECT_NEAR(secondsUntilGone(ball.get(), 3), freePlay ? 2.0 - 25 * kStep : -1, 1e-6);
    world.destroy(ball.get());
    // Destroying only marks the wall, so its list can still be read in the next line; the step
    // then removes everything. Otherwise the next wall would stand in the same place as this one.
    world.destroy(&wall.gameObject());
    for (const ObjectRef& p : wall.allPiece) world.destroy(p.get());
    step();
  }
}

TEST_F(MovingTargets, SoundingObjectPlaysItsClipOncePerContactForTheFirstMatchingPrefix) {
  GameObject* bell = plain("Bell");
  bell->addComponent<BoxCollider>()->size = {1, 1, 1};
  bell->addComponent<AudioSource>()->playOnAwake = false;
  auto* sounding = bell->addComponent<hitObjSound>();
  // BALL_0 fits both the first and second entry, Box_0 both the second and third, and Can_0 none.
  // One sound per matching contact gives two bells; one per matching entry would give four.
  sounding->items = {"BALL_", "B", "Box_"};
  sounding->soundToPlay = {"bell"};
  sounding->volume = 0.4f;
  step();
  int thrown = 0;
  for (const char* name : {"BALL_0", "Box_0", "Can_0"}) {
    // Each ball starts one unit farther out. The last has 3.3 units to go before its surface meets
    // the bell, and 30 frames at speed 6 cover 3.6.
    GameObject* o = ball(name, {0, 0, 2 + static_cast<float>(thrown++)});
    body(o).useGravity = false;
    step();
    body(o).setVelocity({0, 0, -6});
    step(30);
    world.destroy(o);
  }
  EXPECT_EQ(sounds(), (Strings{"bell", "bell"}));
  // The fixture installed this backend type, which makes the cast valid. It records the volume,
  // which the list of played names does not give.
  auto& backend = static_cast<NullAudioBackend&>(AudioBackend::current());
  ASSERT_FALSE(backend.oneShots().empty());
  EXPECT_FLOAT_EQ(backend.oneShots().back().volume, 0.4f);
}

TEST_F(MovingTargets, PlayerSoundObjectSoundsForBallsOnly) {
  // The drum has no audio source of its own; its sound is chosen from those of the fixture's
  // soundsEngine.
  solid<objSound>("Drum", {0, 0, 0}, {1, 1, 1}).enumSound = soundsEngine::Sound::trampolin;
  step();
  for (const char* name : {"Box_0", "BALL_0"}) {
    GameObject* o = ball(name, {0, 0, 2});
    body(o).useGravity = false;
    step();
    body(o).setVelocity({0, 0, -6});
    step(30);
    world.destroy(o);
    // Lets the old ball vanish before the next starts from the same point.
    step();
  }
  EXPECT_EQ(sounds(), Strings{"trampolin"});
}

}  // namespace
}  // namespace varnok::targettest
