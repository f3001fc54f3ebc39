// The reload engines in a small scene with real physics: the first set placed once in arcade
// games, fresh sets at each threshold in free play, hits taken back, and each engine's placement.
#include "play/reloadEngine.hpp"

#include <string>
#include <vector>

#include "ThrowFixture.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "play/reloadEngineOne.hpp"
#include "play/reloadEngineOneInside.hpp"
#include "play/reloadEngineOneRotate.hpp"

namespace varnok::throwtest {
namespace {

// Runs the reload engines frame by frame and checks which copies stand in the scene and when they
// came. The fixture builds a floor and a can template; makeSet or make adds an engine and runs its
// first frame, hits changes the shared score, and placed is compared with the list from names.
// Free play is switched on before the engine's first frame, and tests that leave the switch alone
// are the arcade ones. Copies are numbered on from one set to the next, so a name tells which
// round placed it.
class ReloadTest : public ThrowTest {
 protected:
  ReloadTest() {
    GameObject* floor = object("Floor");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0 and a can 0.3 high rests
    // with its centre near 0.15.
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->size = {40, 1, 40};
    can = world->createTemplate("CanPattern");
    can->addComponent<BoxCollider>()->size = {0.2f, 0.3f, 0.2f};
    can->addComponent<Rigidbody>()->mass = 0.2f;
  }

  reloadEngine& makeSet(int points) {
    auto* engine = object("Reload")->addComponent<reloadEngine>();
    engine->objectTemplate = can;
    engine->prefix = "Can";
    for (int i = 0; i < points; ++i)
      engine->positions.push_back({static_cast<float>(i) * 0.5f - 1, 1, -6});
    frame();  // its first frame
    return *engine;
  }

  // The placed objects now in the scene, in hierarchy order.
  std::vector<std::string> placed(const std::string& prefix = "Can") const {
    std::vector<std::string> names;
    world->visitActive([&](GameObject& o) {
      // The template's own name, CanPattern, starts with Can too, so the exact lists expected
      // below hold because visitActive does not report it. Objects already marked for destruction
      // are left out, or a set just cleared would still count.
      if (o.name().rfind(prefix, 0) == 0 && !o.isPendingDestroy()) names.push_back(o.name());
      return true;
    });
    return names;
  }
  void hits(int count) { scoreBoardEngine::score += count; }

  GameObject* can = nullptr;
};

std::vector<std::string> names(const std::string& prefix, int from, int to) {
  std::vector<std::string> list;
  for (int i = from; i <= to; ++i) list.push_back(prefix + std::to_string(i));
  return list;
}

TEST_F(ReloadTest, AnArcadeGamePlacesTheSetOnceATenthOfASecondApartAndKeepsIt) {
  reloadEngine& engine = makeSet(5);
  double opened = world->time();  // its first frame started the sequence
  std::vector<double> appeared;
  // The limit of 3 seconds ends the loop when too few cans come, so the test fails at the count
  // below and does not hang.
  while (appeared.size() < 5 && world->time() - opened < 3) {
    frame();
    while (placed().size() > appeared.size()) appeared.push_back(world->time() - opened);
  }
  ASSERT_EQ(appeared.size(), 5u);
  // Can0 is due 2.1 s after the first frame and Can4 at 2.5 s; the tolerance of 0.05 is half the
  // spacing, so a can one place out of turn fails.
  for (size_t i = 0; i < 5; ++i)
    EXPECT_NEAR(appeared[i], 2.1 + 0.1 * static_cast<double>(i), 0.05) << i;
  EXPECT_EQ(placed(), names("Can", 0, 4));
  GameObject* first = world->find("Can0");
  EXPECT_NEAR(first->transform().position().x, -1, 1e-4);
  EXPECT_NEAR(first->transform().position().z, -6, 1e-4);

  gameSeconds(0.2);
  hits(12);
  gameSeconds(5);
  EXPECT_EQ(placed(), names("Can", 0, 4)) << "whatever the score, the first set stays";
  EXPECT_FALSE(engine.enabled());
  EXPECT_LT(world->find("Can0")->transform().position().y, 0.5f) << "the cans fell onto the floor";
}

TEST_F(ReloadTest, FreePlayReplacesTheWholeSetTwoSecondsAfterEachFullRoundOfHits) {
  utilityEngine::enjoyMode = true;
  reloadEngine& engine = makeSet(5);
  gameSeconds(3);
  ASSERT_EQ(placed(), names("Can", 0, 4));
  hits(4);
  gameSeconds(3);
  EXPECT_EQ(placed(), names("Can", 0, 4)) << "four hits are not yet a round";

  hits(1);
  // Stops just short of the 2 s wait. The next 0.25 s reach 2.15 s, after Can5 at 2.1 s and before
  // Can6 at 2.2 s.
  gameSeconds(1.9);
  EXPECT_EQ(placed(), names("Can", 0, 4));
  gameSeconds(0.25);
  EXPECT_EQ(placed(), names("Can", 5, 5))
      << "the old set went at once, the new one comes one by one";
  gameSeconds(0.5);
  EXPECT_EQ(placed(), names("Can", 5, 9));
  // The total is 5 here, and the 5 hits that follow take it to 10, past this stored 9, which
  // starts the next round.
  EXPECT_EQ(engine.realoadScore, 9);

  hits(5);
  gameSeconds(3);
  EXPECT_EQ(placed(), names("Can", 10, 14));
  EXPECT_EQ(engine.objCount, 15);
  EXPECT_TRUE(engine.enabled());
}

TEST_F(ReloadTest, AHitTakenBackDoesNotStopAReloadThatHasStarted) {
  utilityEngine::enjoyMode = true;
  makeSet(2);
  gameSeconds(3);
  hits(2);
  // The engine has to see the total of 2 in a frame before the hit is taken back, or no reload
  // would have started.
  frame();
  hits(-1);
  gameSeconds(3);
  EXPECT_EQ(placed(), names("Can", 2, 3));
  hits(1);
  gameSeconds(3);
  EXPECT_EQ(placed(), names("Can", 2, 3))
      << "the threshold moved on: the same hit does not count twice";
}

TEST_F(ReloadTest, ObjectsAlreadyRemovedByATriggerAreSkippedWhenTheSetIsCleared) {
  utilityEngine::enjoyMode = true;
  makeSet(3);
  gameSeconds(3);
  // Can1 leaves the scene before its set is cleared, so the clearing meets an object that is gone.
  // The numbering still goes on at 3.
  world->destroy(world->find("Can1"));
  hits(3);
  gameSeconds(3);
  EXPECT_EQ(placed(), names("Can", 3, 5));
}

TEST_F(ReloadTest, ASetWithoutPointsPlacesNothingAndDoesNotAskAgainEveryFrame) {
  utilityEngine::enjoyMode = true;
  makeSet(0);
  gameSeconds(3);
  hits(3);
  gameSeconds(1);
  // A round of no points is full at any score, so an engine that began a new wait each frame would
  // hold far more than four sequences by now.
  EXPECT_LE(world->sequenceCount(), 4u);
  EXPECT_TRUE(placed().empty());
}

// --- the single-object engines

class SingleReloadTest : public ReloadTest {
 protected:
  template <class Engine>
  Engine& make(int step) {
    auto* engine = object("Reload")->addComponent<Engine>();
    engine->objectTemplate = can;
    engine->prefix = "Box";
    engine->position = {1, 2, -5};
    engine->step = step;
    // This first frame starts the wait of about two seconds, so a test can still set rotate or
    // inside on the returned engine before the object is placed.
    frame();
    return *engine;
  }
  // Frees play through `rounds` thresholds of `step` hits, checking the object each time.
  void expectReplacedEvery(int step, int rounds) {
    gameSecondsUntil([&] { return !placed("Box").empty(); }, 2.5);
    ASSERT_EQ(placed("Box"), names("Box", 0, 0));
    for (int round = 1; round <= rounds; ++round) {
      // One hit short of the round must change nothing, even after 2.5 s, which is longer than the
      // wait. With step 2 the totals 1, 2, 3, 4 leave Box0, Box1, Box1, Box2; with step 1 this
      // adds no hit and checks that time alone replaces nothing.
      hits(step - 1);
      gameSeconds(2.5);
      EXPECT_EQ(placed("Box"), names("Box", round - 1, round - 1)) << "round " << round;
      hits(1);
      gameSeconds(2.3);
      EXPECT_EQ(placed("Box"), names("Box", round, round)) << "round " << round;
    }
  }
};

TEST_F(SingleReloadTest, OneObjectIsReplacedTwoSecondsAfterEachStepOfHits) {
  utilityEngine::enjoyMode = true;
  make<reloadEngineOne>(1);
  expectReplacedEvery(1, 3);
}

TEST_F(SingleReloadTest, TheInsideEngineKeepsTheSameRoundsWithALargerStep) {
  utilityEngine::enjoyMode = true;
  make<reloadEngineOneInside>(2);
  expectReplacedEvery(2, 2);
}

TEST_F(SingleReloadTest, TheRotatingEngineTurnsItsObjectAfterTheMove) {
  utilityEngine::enjoyMode = true;
  auto& engine = make<reloadEngineOneRotate>(3);
  engine.rotate = {0, 90, 0};
  ASSERT_TRUE(gameSecondsUntil([&] { return world->find("Box0") != nullptr; }, 2.5));
  GameObject* box = world->find("Box0");
  EXPECT_NEAR(box->transform().position().x, 1, 1e-3);
  // A quarter turn about y carries the x axis to -z, so the z part of the turned axis is -1;
  // without the turn it would be 0.
  EXPECT_NEAR((box->transform().rotation() * Vec3{1, 0, 0}).z, -1, 1e-3);
  expectReplacedEvery(3, 1);
}

TEST_F(SingleReloadTest, ASingleObjectOfAnArcadeGameIsPlacedOnceAtItsPoint) {
  auto& engine = make<reloadEngineOne>(1);
  gameSeconds(2.3);
  GameObject* box = world->find("Box0");
  ASSERT_NE(box, nullptr);
  EXPECT_NEAR(box->transform().position().x, 1, 1e-4);
  EXPECT_NEAR(box->transform().position().z, -5, 1e-4);
  hits(3);
  gameSeconds(3);
  EXPECT_EQ(placed("Box"), names("Box", 0, 0));
  EXPECT_FALSE(engine.enabled());
}

TEST_F(SingleReloadTest, TheInsideObjectSitsAtItsWorldPointAndThenTravelsWithItsParent) {
  GameObject* cart = object("Cart");
  cart->transform().setPosition({3, 0, -5});
  cart->transform().setLocalScale({2, 2, 2});
  auto& engine = make<reloadEngineOneInside>(1);
  engine.inside = cart;
  gameSeconds(2.3);
  GameObject* box = world->find("Box0");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->transform().parent(), &cart->transform());
  EXPECT_NEAR(box->transform().position().x, 1, 1e-4);
  EXPECT_NEAR(box->transform().lossyScale().x, 1, 1e-4) << "the parent's scale does not grow it";
  // The box hangs at local x (1 - 3) / 2 = -1 in a parent of scale 2, so moving the cart to x = 4
  // puts it at 4 - 2 = 2.
  cart->transform().setPosition({4, 0, -5});
  EXPECT_NEAR(box->transform().position().x, 2, 1e-4);
}

}  // namespace
}  // namespace varnok::throwtest
