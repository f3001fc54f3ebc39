// Scene objects as the game handles them: destruction at the end of the frame (repeats harmless),
// handles that read as missing once their target is gone, and lookups that see only active objects.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/FieldCodec.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok::enginetest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Adds nothing to EngineTest itself. DestroyRequests and FindTest build on it, so a helper placed
// here reaches the parameterised suite and the lookup tests as well.
class ObjectsTest : public EngineTest {};

// One way of asking for a destruction. The request is a plain function pointer, so the lambdas in
// the table below may not capture anything.
struct DestroyCase {
  const char* name;
  void (*request)(World&, GameObject*);
  // Has to be at least 1, because the test first runs framesUntilGone - 1 frames. A delay of 0.5 s
  // takes 0.5 * 60 = 30 frames, while an immediate request takes 1, the frame at whose end the
  // object goes.
  int framesUntilGone;  // frames of 1/60 s
  friend void PrintTo(const DestroyCase& c, std::ostream* os) { *os << c.name; }
};

class DestroyRequests : public ObjectsTest, public testing::WithParamInterface<DestroyCase> {};

// Holds the target by object and by component handle, then checks both sides of the boundary:
// present after framesUntilGone - 1 frames, gone one frame later.
TEST_P(DestroyRequests, TheObjectGoesOnceAndRepeatsAreHarmless) {
  GameObject* target = world->createObject("Target");
  target->addComponent<Probe>();
  ObjectRef ref(target);
  Handle<Probe> probe(target->getComponent<Probe>());
  // Counted with the target already in the world, so one removal must leave before - 1, and a
  // second removal would show as a lower number.
  const size_t before = world->objectCount();
  journal.take();

  GetParam().request(*world, target);
  // For an immediate request this runs no frame at all, so the next check shows that destroy() by
  // itself leaves the object in place.
  frames(GetParam().framesUntilGone - 1);
  EXPECT_TRUE(ref);
  frames(1);
  EXPECT_FALSE(ref);
  // The component handle must empty along with its object, though the request named the object
  // alone.
  EXPECT_EQ(probe.get(), nullptr);
  EXPECT_EQ(world->objectCount(), before - 1);

  // Late requests, through the now empty handle, change nothing.
  world->destroy(ref.get());
  // ref.get() gives null here, so both overloads of destroy() have to accept null, with and
  // without a delay.
  world->destroy(ref.get(), 0.1);
  // 120 frames are 2 s, longer than any delay still pending: the 0.1 s asked for just above and
  // the 1.0 s request that TwoDelays leaves behind.
  frames(120);
  EXPECT_EQ(journal.count("Target.OnDestroy"), 1);
  EXPECT_EQ(world->objectCount(), before - 1);
}

// Whatever the order of the requests, the earliest deadline wins. The name of a case becomes part
// of its test name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Requests, DestroyRequests,
    testing::Values(DestroyCase{"Once", [](World& w, GameObject* o) { w.destroy(o); }, 1},
                    DestroyCase{"Twice",
                                [](World& w, GameObject* o) {
                                  w.destroy(o);
                                  w.destroy(o);
                                },
                                1},
                    DestroyCase{"Delayed", [](World& w, GameObject* o) { w.destroy(o, 0.5); }, 30},
                    DestroyCase{"DelayedThenAtOnce",
                                [](World& w, GameObject* o) {
                                  w.destroy(o, 0.5);
                                  w.destroy(o);
                                },
                                1},
                    DestroyCase{"AtOnceThenDelayed",
                                [](World& w, GameObject* o) {
                                  // The object is already due at the end of this frame, and the
                                  // later request with 0.5 s must not postpone that.
                                  w.destroy(o);
                                  w.destroy(o, 0.5);
                                },
                                1},
                    DestroyCase{"TwoDelays",
                                [](World& w, GameObject* o) {
                                  // The shorter delay comes second and still decides: gone after
                                  // 30 frames, not 60.
                                  w.destroy(o, 1.0);
                                  w.destroy(o, 0.5);
                                },
                                30}),
    [](const testing::TestParamInfo<DestroyCase>& info) { return std::string(info.param.name); });

// Destroys "B" from its Update and reports what it still sees of it.
class Destroyer : public Component {
 public:
  // Acts in the second frame alone, so the two notes appear once and the test can use the first
  // frame to let both objects settle.
  void Update() override {
    if (world().frameCount() != 2) return;
    world().destroy(target.get());
    // The two notes are taken right after destroy() and differ on purpose: the object still
    // exists, so the handle converts to true, but a lookup by name no longer returns it.
    note(std::string("handle ") + (target ? "still set" : "empty"));
    note(std::string("find ") + (world().find("B") ? "finds B" : "misses B"));
  }
  ObjectRef target;
};

// A updates before B. The absence of "B.Update" from the second frame's journal therefore shows
// that a marked object loses even the update it was still due in that frame.
TEST_F(ObjectsTest, DestructionWaitsForTheEndOfTheFrameButStopsUpdatesAtOnce) {
  Destroyer* a = world->createObject("A")->addComponent<Destroyer>();
  a->target = &spawn("B")->gameObject();
  frames(1);
  // Drops what creation and the first frame recorded, so the list below covers the second frame
  // alone.
  journal.take();

  frames(1);
  EXPECT_THAT(journal.take(),
              ElementsAre("handle still set", "find misses B", "B.OnDisable", "B.OnDestroy"));
  EXPECT_FALSE(a->target);
}

// The expected journal has two full passes over the subtree, parent first in both. An OnDestroy
// may thus rely on the whole subtree having been disabled already.
TEST_F(ObjectsTest, DestroyingAParentTakesItsSubtreeAndDisablesAllBeforeDestroying) {
  GameObject* parent = world->createObject("P");
  parent->addComponent<Probe>();
  Probe* child = spawn("C", &parent->transform());
  Probe* grandchild = spawn("G", &child->transform());
  // Watches the deepest object, to show that the removal reaches below the direct children.
  Handle<Probe> g(grandchild);
  frames(1);
  journal.take();

  world->destroy(parent);
  world->destroy(&child->gameObject());  // marked with its parent: goes with it
  frames(1);                             // none of the subtree updates on its way out
  EXPECT_THAT(journal.take(), ElementsAre("P.OnDisable", "C.OnDisable", "G.OnDisable",
                                          "P.OnDestroy", "C.OnDestroy", "G.OnDestroy"));
  EXPECT_FALSE(g);
  EXPECT_EQ(world->objectCount(), 0u);
}

// Being doomed through a parent depends on still being under it when the frame ends. Code that
// detaches an effect from an object it has just destroyed relies on this.
TEST_F(ObjectsTest, AChildTakenOutOfADoomedParentInTheSameFrameStaysInTheGame) {
  GameObject* ball = world->createObject("Ball");
  Probe* trail = spawn("Trail", &ball->transform());
  frames(1);
  journal.take();

  world->destroy(ball);
  // Comes after destroy() and before the frame that carries it out, so leaving the subtree must
  // undo the child's share of the request.
  trail->transform().setParent(nullptr);  // leave the trail behind
  frames(1);
  EXPECT_EQ(world->find("Trail"), &trail->gameObject());
  // The entries of the frame in which the ball goes are left unchecked. The next frame must hold
  // exactly one Update, so the trail is running normally again.
  journal.take();
  frames(1);
  EXPECT_THAT(journal.take(), ElementsAre("Trail.Update"));

  // Having escaped once does not protect the trail: a request of its own still removes it, and the
  // count of 0 shows that the ball went too.
  world->destroy(&trail->gameObject());
  frames(1);
  EXPECT_THAT(journal.take(), ElementsAre("Trail.OnDisable", "Trail.OnDestroy"));
  EXPECT_EQ(world->objectCount(), 0u);
}

TEST_F(ObjectsTest, AHandleOutlivesItsTargetAndNeverAliasesAReusedSlot) {
  Probe* first = spawn("First");
  ObjectRef object(&first->gameObject());
  Handle<Probe> component(first);
  world->destroy(&first->gameObject());
  frames(1);

  Probe* second = spawn("Second");  // takes the freed slot
  // Makes sure the test tests something: with different slot indices, the empty handles below
  // would prove nothing about reuse.
  EXPECT_EQ(ObjectRef(&second->gameObject()).ownerId().index, object.ownerId().index);
  EXPECT_EQ(object.get(), nullptr);
  EXPECT_EQ(component.get(), nullptr);
  EXPECT_FALSE(component);
  // isSet() tells "was given a target" from "has a target now", which is what get() and the
  // conversion to bool answer.
  EXPECT_TRUE(object.isSet());  // it was set; it just has nothing to point at any more
  EXPECT_EQ(Handle<Probe>(second)->gameObject().name(), "Second");
}

// Here the slot is taken again in a different world, so a matching index must not be enough across
// worlds either. After the restart the raw pointer old is dead, and only the handles may be used.
TEST_F(ObjectsTest, AHandleIntoAnEndedWorldReadsAsMissingInTheNextOne) {
  Probe* old = spawn("Old");
  ObjectRef object(&old->gameObject());
  Handle<Probe> component(old);
  restartWorld({});
  spawn("New");  // same slot index as the old object
  EXPECT_EQ(object.get(), nullptr);
  EXPECT_EQ(component.get(), nullptr);
}

// In the assignment the second World is built while the first is alive, and the first is destroyed
// afterwards. Its destructor must leave World::current() at the newcomer. Exit code 0 needs that,
// and also a null current world once the last one is gone.
TEST_F(ObjectsTest, ReplacingAWorldLeavesNoDanglingCurrentWorld) {
  // Ends the fixture's own world first, so the sequence below has just its own two worlds to deal
  // with.
  world.reset();
  // Should the dead predecessor come back as the current world, every later handle in this
  // process would read freed memory: the sequence runs in a child process.
  EXPECT_EXIT(
      {
        auto w = std::make_unique<World>();
        w = std::make_unique<World>();  // a restart: the new world begins before the old one ends
        bool newIsCurrent = World::current() == w.get();
        w.reset();
        std::exit(newIsCurrent && World::current() == nullptr ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

class FindTest : public ObjectsTest {
 protected:
  // Builds one object for each reason a lookup can fail, next to a few it must find. No frame runs
  // here, so "Doomed" is still marked and not yet removed.
  FindTest() {
    GameObject* arena = world->createObject("Arena");
    GameObject* hoop = world->createObject("Hoop", &arena->transform());
    world->createObject("Rim", &hoop->transform());
    GameObject* bench = world->createObject("Bench", &arena->transform());
    // Switches off the bench alone. The ball below it stays active in itself and is hidden through
    // its parent.
    bench->setActive(false);
    world->createObject("Ball", &bench->transform());
    // An inactive root created ahead of the active one of the same name, so find("Ball") has to
    // look past its first match, and activeBall gets the path "Ball#1".
    world->createObject("Ball")->setActive(false);
    activeBall = world->createObject("Ball");
    world->destroy(world->createObject("Doomed"));
    world->createTemplate("Prefab");
    // A child of a template, to show that the whole subtree of a template is kept out of lookups,
    // not just its root.
    world->createObject("Spare", &world->createTemplate("Pattern")->transform());
  }
  GameObject* activeBall = nullptr;
};

TEST_F(FindTest, FindsOnlyActiveObjectsOfTheScene) {
  struct Query {
    const char* name;
    const char* foundPath;  // nullptr: nothing found
  };
  // A bare name matches at any depth, as "Rim" does. Anything with a slash is walked from a root,
  // and an empty last part, as in "Arena/", matches nothing.
  const Query queries[] = {
      {"Rim", "Arena/Hoop/Rim"},
      {"Arena/Hoop/Rim", "Arena/Hoop/Rim"},
      {"Arena/Hoop", "Arena/Hoop"},
      {"Hoop/Rim", nullptr},  // a path starts at a root
      {"Bench", nullptr},
      {"Arena/Bench/Ball", nullptr},
      {"Doomed", nullptr},
      {"Prefab", nullptr},
      {"Spare", nullptr},
      {"Pattern/Spare", nullptr},
      {"Arena/Nothing", nullptr},
      {"Arena/", nullptr},
      {"", nullptr},
  };
  for (const Query& q : queries) {
    // The failure message below reads *found, which works because it is evaluated only if the
    // check fails, that is, when found is not null.
    GameObject* found = world->find(q.name);
    if (q.foundPath) EXPECT_TRUE(found && objectPath(*found) == q.foundPath) << q.name;
    else EXPECT_EQ(found, nullptr) << q.name << " found " << objectPath(*found);
  }
  EXPECT_EQ(world->find("Ball"), activeBall);  // the inactive ones of that name are skipped
}

// Paths as the state dump prints them and the headless runner reads them back: same-named
// siblings numbered from the second on, inactive objects included.
TEST_F(FindTest, PathsNumberSameNamedSiblingsAndLeadBackToTheirObject) {
  GameObject* firstBall = nullptr;
  // Walks the roots by hand because find() would skip this ball, which is inactive.
  for (Transform* root : world->rootTransforms())
    if (root->gameObject().name() == "Ball" && !firstBall) firstBall = &root->gameObject();
  ASSERT_NE(firstBall, nullptr);
  EXPECT_EQ(objectPath(*firstBall), "Ball");
  EXPECT_EQ(objectPath(*activeBall), "Ball#1");
  struct Query {
    const char* path;
    GameObject* found;
  };
  // The first of the same-named siblings has no number and the second is "#1". So "Ball#2" is past
  // the end, and "Ball#0" is refused rather than taken as another spelling of "Ball".
  const Query queries[] = {
      {"Ball", firstBall},
      {"Ball#1", activeBall},
      {"Ball#2", nullptr},
      {"Ball#0", nullptr},
      {"Arena/Hoop/Rim", world->find("Arena/Hoop/Rim")},
      {"Arena/Nothing", nullptr},
      {"Arena/", nullptr},
      {"", nullptr},
  };
  for (const Query& q : queries) EXPECT_EQ(objectAtPath(*world, q.path), q.found) << q.path;
  // The ball under the bench carries no number: numbering counts siblings, and the other two balls
  // are roots.
  GameObject* benchBall = objectAtPath(*world, "Arena/Bench/Ball");
  ASSERT_NE(benchBall, nullptr) << "inactive objects have paths too";
  EXPECT_EQ(objectPath(*benchBall), "Arena/Bench/Ball");
}

// Has no fields or operations; it exists to be looked up by C++ type and by registered name.
struct Beacon : Component {
  static void describe(TypeBuilder<Beacon>&) {}
};

// The two beacons that must be skipped are created before the live one, so a lookup that ignored
// either state would return the wrong pointer.
TEST_F(ObjectsTest, FindComponentSkipsInactiveObjectsAndDisabledComponents) {
  TypeRegistry::global().add<Beacon>("EngineTestBeacon");
  GameObject* off = world->createObject("Off");
  off->addComponent<Beacon>();
  off->setActive(false);
  world->createObject("Disabled")->addComponent<Beacon>()->setEnabled(false);
  Beacon* live = world->createObject("Live")->addComponent<Beacon>();

  EXPECT_EQ(world->findComponent<Beacon>(), live);
  EXPECT_EQ(world->findComponent("EngineTestBeacon"), live);
  // Counter is a type that no object here carries, while "NoSuchType" is not a type name at all.
  // Both read as null, without an exception.
  EXPECT_EQ(world->findComponent<Counter>(), nullptr);
  EXPECT_EQ(world->findComponent("NoSuchType"), nullptr);
}

}  // namespace
}  // namespace varnok::enginetest
