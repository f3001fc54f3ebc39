// The order of one frame and a component's lifecycle: Awake and OnEnable at creation, Start before
// the first Update (a frame later when made during a frame), hooks on activation and setEnabled.
#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.hpp"

namespace varnok::enginetest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Runs small worlds frame by frame and compares the journal with the exact list of hooks expected.
// Probes write the lines, and journal.take() returns and clears them, so each check covers just
// what happened since the previous take, and adding or moving a take changes the next expectation.
// Helper components act from inside their own hooks, creating, hiding or destroying objects in the
// middle of a frame, and time their actions by frameCount(), which reads 1 during the first frame.
class LifecycleTest : public EngineTest {};

// Does something in every phase of the second frame, so one journal shows their order.
class Conductor : public StepProbe {
 public:
  void Start() override {
    Probe::Start();
    // Started in the first frame, so the sequence is already waiting and writes its line when the
    // second frame resumes it.
    startSequence(everyFrame());
  }
  void Update() override {
    Probe::Update();
    // Made during the first frame's updates, so that its Start falls in the second frame, the one
    // the test looks at.
    if (world().frameCount() == 1) world().createObject("Late")->addComponent<Probe>();
    // All three are requested during Update but take effect in later phases of the same frame, so
    // their lines come after Late.Update, and in the order of the phases.
    if (world().frameCount() == 2) {
      invoke(0, [this] { log("delayed"); });
      world().destroy(world().find("Doomed"));
      world().loadScene(1);
    }
  }

 private:
  Task everyFrame() {
    for (;;) {
      co_await nextFrame();
      log("sequence");
    }
  }
};

TEST_F(LifecycleTest, OneFrameRunsItsPhasesInOrder) {
  PhaseProbe phases;
  world->addSystem(&phases);
  FunctionScenes scenes;
  scenes.builders[1] = [](World& w) { w.createObject("Fresh")->addComponent<Probe>(); };
  world->setSceneSource(&scenes);
  // Created before Main, so its lines come first within each phase. It is a StepProbe because the
  // fixed step must show up in the journal too.
  spawn<StepProbe>("Doomed");
  GameObject* main = world->createObject("Main");
  main->addComponent<Conductor>();
  // Without this the load would destroy Main as it does Late, and Main's OnDisable and OnDestroy
  // would join the expected lines.
  world->keepAcrossLoads(*main);
  // 0.02 s frames at time scale 1: exactly one fixed step each.
  world->runFrame(0.02);
  journal.take();

  world->runFrame(0.02);
  // Late is a plain Probe and so has no FixedUpdate line. Fresh appears after the frame's start
  // and update phases, so it shows only Awake and OnEnable.
  EXPECT_THAT(
      journal.take(),
      ElementsAre("input", "Doomed.FixedUpdate", "Main.FixedUpdate", "physics",  // fixed step
                  "Late.Start",                                                  // new components
                  "Doomed.Update", "Main.Update", "Late.Update",                 // update
                  "Main.sequence",                                               // sequences
                  "Main.delayed",                                                // delayed calls
                  "Doomed.OnDisable", "Doomed.OnDestroy",                        // destruction
                  "Late.OnDisable", "Late.OnDestroy", "Fresh.Awake", "Fresh.OnEnable",
                  "loaded 1",  // the scene load
                  "draw"));
  // The world holds the address of this local and, as a fixture member, outlives it, so the probe
  // must be taken out before the test returns.
  world->removeSystem(&phases);
}

TEST_F(LifecycleTest, ComponentCreatedBeforeTheFirstFrameStartsBeforeItsFirstUpdate) {
  spawn("A");
  EXPECT_THAT(journal.take(), ElementsAre("A.Awake", "A.OnEnable"));
  frames(1);
  EXPECT_THAT(journal.take(), ElementsAre("A.Start", "A.Update"));
  frames(1);
  EXPECT_THAT(journal.take(), ElementsAre("A.Update"));
}

enum class SpawnIn { FixedUpdate, Update, Sequence, DelayedCall };

// Makes the object "Late" during the second frame, in the phase it is told.
class Spawner : public Component {
 public:
  explicit Spawner(SpawnIn where) : where_(where) {}
  void Start() override {
    if (where_ == SpawnIn::Sequence) startSequence(spawnInSecondFrame());
  }
  void FixedUpdate() override {
    if (where_ == SpawnIn::FixedUpdate) spawnInSecondFrameOnce();
  }
  void Update() override {
    if (where_ == SpawnIn::Update) spawnInSecondFrameOnce();
    // A call with no delay runs later in the same frame. Asked for in frame 1 it would run while
    // the count is still 1 and be turned away, hence the check here as well.
    if (where_ == SpawnIn::DelayedCall && world().frameCount() == 2)
      invoke(0, [this] { spawnInSecondFrameOnce(); });
  }

 private:
  void spawnInSecondFrameOnce() {
    // The callers may come here in every frame, and several times in one frame if it holds several
    // fixed steps; the count picks the frame and done_ keeps it to a single object.
    if (world().frameCount() != 2 || done_) return;
    done_ = true;
    world().createObject("Late")->addComponent<Probe>();
  }
  Task spawnInSecondFrame() {
    for (;;) {
      co_await nextFrame();
      spawnInSecondFrameOnce();
    }
  }
  SpawnIn where_;
  bool done_ = false;
};

std::string spawnInName(SpawnIn where) {
  switch (where) {
    case SpawnIn::FixedUpdate: return "FixedUpdate";
    case SpawnIn::Update: return "Update";
    case SpawnIn::Sequence: return "Sequence";
    case SpawnIn::DelayedCall: return "DelayedCall";
  }
  return "Unknown";
}

class CreatedDuringAFrame : public LifecycleTest, public testing::WithParamInterface<SpawnIn> {};

// Spawner is no Probe and writes no lines, so the first two frames can be checked together. Even
// an object made in the fixed step, ahead of that frame's start phase, must wait for frame 3 to
// get its Start.
TEST_P(CreatedDuringAFrame, StartsAndUpdatesFromTheNextFrame) {
  world->createObject("Spawner")->addComponent<Spawner>(GetParam());
  world->runFrame(0.02);
  world->runFrame(0.02);
  EXPECT_THAT(journal.take(), ElementsAre("Late.Awake", "Late.OnEnable"));
  world->runFrame(0.02);
  EXPECT_THAT(journal.take(), ElementsAre("Late.Start", "Late.Update"));
}

INSTANTIATE_TEST_SUITE_P(EveryPhase, CreatedDuringAFrame,
                         testing::Values(SpawnIn::FixedUpdate, SpawnIn::Update, SpawnIn::Sequence,
                                         SpawnIn::DelayedCall),
                         [](const testing::TestParamInfo<SpawnIn>& info) {
                           return spawnInName(info.param);
                         });

// An object whose components have not woken yet, and the object to activate to wake them.
struct Sleeper {
  const char* name;
  // A plain function pointer, so the lambdas given here cannot capture anything.
  GameObject* (*make)(World&);  // returns the object to activate
  friend void PrintTo(const Sleeper& s, std::ostream* os) { *os << s.name; }
};

class AwakeOnFirstActivation : public LifecycleTest, public testing::WithParamInterface<Sleeper> {};

TEST_P(AwakeOnFirstActivation, WakesWhenActivatedAndStartsOnTheNextFrame) {
  GameObject* switchedOn = GetParam().make(*world);
  frames(1);
  EXPECT_THAT(journal.take(), IsEmpty());
  // Awake and OnEnable run inside this call, while Start waits for the next frame.
  switchedOn->setActive(true);
  EXPECT_THAT(journal.take(), ElementsAre("S.Awake", "S.OnEnable"));
  frames(1);
  EXPECT_THAT(journal.take(), ElementsAre("S.Start", "S.Update"));
}

INSTANTIATE_TEST_SUITE_P(
    Sleepers, AwakeOnFirstActivation,
    testing::Values(Sleeper{"InactiveRoot",
                            [](World& w) {
                              GameObject* s = w.createObject("S");
                              // Must come before addComponent, which would otherwise run Awake at
                              // once.
                              s->setActive(false);
                              s->addComponent<Probe>();
                              return s;
                            }},
                    Sleeper{"ChildOfInactiveParent",
                            [](World& w) {
                              GameObject* parent = w.createObject("P");
                              parent->setActive(false);
                              // S itself is switched on and sleeps only because of its parent, so
                              // the parent is what gets returned for activation.
                              w.createObject("S", &parent->transform())->addComponent<Probe>();
                              return parent;
                            }}),
    [](const testing::TestParamInfo<Sleeper>& info) { return std::string(info.param.name); });

// Hides another object from its Start, as a menu hides its panels on the first frame.
class PanelHider : public Probe {
 public:
  void Start() override {
    Probe::Start();
    world().find("Panel")->setActive(false);
  }
};

// Menu is created first, so its Start runs while Panel's is still due in the same frame. Panel
// then gets neither Start nor Update, but the pending Start is not lost: it runs in the first
// frame after the panel is shown, with no second Awake.
TEST_F(LifecycleTest, HiddenBeforeItsStartStartsWhenShownAgain) {
  spawn<PanelHider>("Menu");
  Probe* panel = spawn("Panel");
  GameObject& panelObject = panel->gameObject();
  frames(1);
  EXPECT_THAT(journal.take(),
              ElementsAre("Menu.Awake", "Menu.OnEnable", "Panel.Awake", "Panel.OnEnable",
                          "Menu.Start", "Panel.OnDisable", "Menu.Update"));
  panelObject.setActive(true);
  frames(1);
  EXPECT_THAT(journal.take(),
              ElementsAre("Panel.OnEnable", "Panel.Start", "Menu.Update", "Panel.Update"));
}

TEST_F(LifecycleTest, EnableAndDisableHooksFollowActivationAndTheEnabledFlag) {
  GameObject* parent = world->createObject("P");
  parent->addComponent<Probe>();
  Probe* child = spawn("C", &parent->transform());
  frames(1);
  journal.take();

  child->setEnabled(false);
  EXPECT_THAT(journal.take(), ElementsAre("C.OnDisable"));
  // Setting the same value again runs no hook, so the next check finds only the parent's update.
  child->setEnabled(false);
  frames(1);
  EXPECT_THAT(journal.take(), ElementsAre("P.Update"));

  // The child was already disabled, so it gets no second OnDisable.
  parent->setActive(false);
  EXPECT_THAT(journal.take(), ElementsAre("P.OnDisable"));
  child->setEnabled(true);  // its object is inactive: nothing to enable yet
  frames(1);
  EXPECT_THAT(journal.take(), IsEmpty());
  EXPECT_FALSE(child->isActiveAndEnabled());

  // The flag set while the parent was inactive takes effect now, parent first and then child.
  parent->setActive(true);
  EXPECT_THAT(journal.take(), ElementsAre("P.OnEnable", "C.OnEnable"));
  frames(1);
  EXPECT_THAT(journal.take(), ElementsAre("P.Update", "C.Update"));
  EXPECT_TRUE(child->isActiveAndEnabled());
}

// Ticks every frame; the guard in its frame says when the world frees the coroutine.
class Ticker : public Probe {
 public:
  void Start() override { startSequence(tick()); }

 private:
  // The loop in tick never ends, so the destructor runs only when the coroutine frame is
  // destroyed. The name is a copy, so writing the line does not need the object.
  struct FrameGuard {
    std::string name;
    ~FrameGuard() { note(name + ".freed"); }
  };
  Task tick() {
    FrameGuard guard{gameObject().name()};
    for (;;) {
      co_await nextFrame();
      log("tick");
    }
  }
};

TEST_F(LifecycleTest, DeactivatingStopsTheSequencesOfTheWholeSubtree) {
  GameObject* parent = world->createObject("P");
  parent->addComponent<Ticker>();
  world->createObject("C", &parent->transform())->addComponent<Ticker>();
  frames(2);
  journal.take();
  EXPECT_EQ(world->sequenceCount(), 2u);

  parent->setActive(false);
  EXPECT_EQ(world->sequenceCount(), 0u);
  frames(1);
  // Kept in a variable because take() empties the journal and four counts are needed. Counting
  // also ignores the other hook lines of these probes.
  Lines lines = journal.take();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "P.tick"), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "C.tick"), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "P.freed"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "C.freed"), 1);

  // Reactivation does not bring stopped sequences back.
  parent->setActive(true);
  // Two frames, because a restarted sequence would first wait for one before it could tick.
  frames(2);
  lines = journal.take();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "P.tick"), 0);
  EXPECT_EQ(world->sequenceCount(), 0u);
}

TEST_F(LifecycleTest, MovingUnderAnInactiveParentDeactivatesAndMovingOutReactivates) {
  GameObject* shelf = world->createObject("Shelf");
  shelf->setActive(false);
  GameObject* a = world->createObject("A");
  a->addComponent<Probe>();
  frames(1);
  journal.take();

  // The hook runs inside setParent. The object's own active flag stays set, which is why moving it
  // out again is enough to enable it.
  a->transform().setParent(&shelf->transform());
  EXPECT_FALSE(a->activeInHierarchy());
  EXPECT_THAT(journal.take(), ElementsAre("A.OnDisable"));
  frames(1);
  EXPECT_THAT(journal.take(), IsEmpty());

  a->transform().setParent(nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_THAT(journal.take(), ElementsAre("A.OnEnable"));
  frames(1);
  EXPECT_THAT(journal.take(), ElementsAre("A.Update"));
}

TEST_F(LifecycleTest, MovingASleeperOutOfAnInactiveParentWakesIt) {
  GameObject* shelf = world->createObject("Shelf");
  shelf->setActive(false);
  GameObject* s = world->createObject("S");
  s->setActive(false);
  s->addComponent<Probe>();
  s->transform().setParent(&shelf->transform());
  s->setActive(true);  // still inside the inactive shelf
  EXPECT_THAT(journal.take(), IsEmpty());

  // Two things kept S asleep, its own flag and the shelf. With the flag already set, leaving the
  // shelf removes the second, and the wake-up happens inside this call without a frame.
  s->transform().setParent(nullptr);
  EXPECT_THAT(journal.take(), ElementsAre("S.Awake", "S.OnEnable"));
}

}  // namespace
}  // namespace varnok::enginetest
