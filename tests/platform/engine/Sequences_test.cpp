// Timed sequences and delayed calls on the scaled game clock: when waits end at each time scale,
// what a stopped clock still lets through, sub-sequences, and sequences that die with their owner.
#include <cmath>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.hpp"

namespace varnok::enginetest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Counts the physics steps the clock allowed and the game time they covered.
class StepCounter : public WorldSystem {
 public:
  // Adds up the dt it is handed instead of assuming a step length, so the number of steps and the
  // time they covered can be checked separately.
  void onPhysicsStep(World&, double dt) override {
    ++steps;
    covered += dt;
  }
  int steps = 0;
  double covered = 0;
};

// Sequences a test starts by hand; each writes "<object>.<what>" lines.
class Script : public Component {
 public:
  void OnDestroy() override { say("OnDestroy"); }

  // The text comes in by value because a coroutine copies its parameters into its frame. A
  // reference would dangle once the caller's temporary is gone, and that happens while the
  // sequence is still suspended.
  Task waitThenSay(double seconds, std::string what) {
    co_await wait(seconds);
    say(what);
  }
  Task sayThenWait(std::string before, double seconds, std::string after) {
    say(before);
    co_await wait(seconds);
    say(after);
  }
  Task nextFrameThenSay(std::string what) {
    co_await nextFrame();
    say(what);
  }
  // The condition already holds when the wait begins, so any delay before the line is written
  // comes from waitUntil itself.
  Task whenReadyThenSay(std::string what) {
    co_await waitUntil([] { return true; });
    say(what);
  }
  // Has no end of its own. It keeps counting in sequenceCount() until its owner is destroyed.
  Task everyFrame(std::string what) {
    for (;;) {
      co_await nextFrame();
      say(what);
    }
  }
  Task outer(double seconds) {
    say("outer begins");
    co_await sayThenWait("inner begins", seconds, "inner ends");
    say("outer ends");
  }
  // Throws after the wait, so the exception starts while a frame is resuming the sequence and not
  // inside the startSequence call.
  Task failing(double seconds) {
    co_await wait(seconds);
    throw std::runtime_error("the ball is gone");
  }
  // The try block surrounds the co_await, so it catches only if the awaited task rethrows its
  // exception at that point in this coroutine.
  Task catching() {
    try {
      co_await failing(0.1);
    } catch (const std::exception& e) {
      say(std::string("caught: ") + e.what());
    }
  }
  // While the inner wait is pending, both coroutine frames are suspended, each holding one guard.
  // If the chain is freed then, the guards write their lines but "after the wait" is never
  // reached.
  Task guarded(double seconds) {
    FrameGuard guard{"outer frame freed"};
    co_await guardedInner(seconds);
    say("after the wait");
  }

  // Reads the name through gameObject(), so the component must still be attached to its object
  // when this is called, even from OnDestroy.
  void say(const std::string& what) { note(gameObject().name() + "." + what); }

 private:
  // The destructor runs when the coroutine frame holding the guard goes away, whether the body
  // finished or the frame was destroyed while suspended. That makes the freeing of a frame visible
  // in the journal.
  struct FrameGuard {
    std::string line;
    ~FrameGuard() { note(line); }
  };
  Task guardedInner(double seconds) {
    FrameGuard guard{"inner frame freed"};
    co_await wait(seconds);
  }
};

class SequencesTest : public EngineTest {
 protected:
  Script* script(const std::string& name = "S") { return spawn<Script>(name); }
};

// The frame count follows from the other two fields as waitSeconds / timeScale * 60. For example,
// 0.25 game seconds at scale 0.5 take 0.5 real seconds, which is 30 frames.
struct ClockCase {
  double timeScale;
  double waitSeconds;
  int framesUntilDone;  // frames of 1/60 s
  // GoogleTest finds this by argument-dependent lookup. Without it a failing case would be printed
  // as raw bytes.
  friend void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << "time scale " << c.timeScale << ", wait " << c.waitSeconds;
  }
};

class ScaledClock : public SequencesTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(ScaledClock, WaitsDelaysAndStepsCountGameTime) {
  const ClockCase c = GetParam();
  // Comes before the system and the script are added, so that both belong to the world that runs
  // at the scale of the case.
  restartWorld({.timeScale = c.timeScale});
  StepCounter steps;
  world->addSystem(&steps);
  Script* s = script();
  s->startSequence(s->waitThenSay(c.waitSeconds, "waited"));
  // Falls due at the same game time as the sequence's wait. The expected lines below also fix the
  // order within that frame: the sequence resumes first, then the delayed call runs.
  s->invoke(c.waitSeconds, [s] { s->say("delayed"); });

  // Stops one frame short of the due time, so a wait that ends early leaves a line here. In the
  // one-frame case this runs no frames at all.
  frames(c.framesUntilDone - 1);
  EXPECT_THAT(journal.take(), IsEmpty());
  frames(1);
  EXPECT_THAT(journal.take(), ElementsAre("S.waited", "S.delayed"));
  EXPECT_NEAR(world->time(), c.waitSeconds, 1e-9);
  EXPECT_NEAR(world->realTime(), c.framesUntilDone * kFrame, 1e-9);
  // Steps are 0.02 game seconds long: 0.25 / 0.02 = 12.5 gives 12 steps. The small addend keeps a
  // quotient that rounding left just below a whole number from losing a step.
  EXPECT_EQ(steps.steps, static_cast<int>(std::floor(c.waitSeconds / 0.02 + 1e-9)));
  // Time that does not fill a step is left over, so the steps may trail the clock by less than one
  // step: 12 steps cover 0.24 of 0.25 seconds.
  EXPECT_NEAR(steps.covered, world->time(), 0.02);
  // The counter is a local and the world outlives the test body, so the world must let go of its
  // pointer before this scope ends.
  world->removeSystem(&steps);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, ScaledClock,
                         testing::Values(ClockCase{2.0, 2.0,
                                                   60},  // 2 game seconds in one real second
                                         ClockCase{1.0, 0.5, 30}, ClockCase{0.5, 0.25, 30},
                                         ClockCase{2.0, 1.0 / 30, 1}));

TEST_F(SequencesTest, AStoppedClockHoldsWaitsDelaysAndStepsButNotFrames) {
  restartWorld({.timeScale = 0});
  StepCounter steps;
  world->addSystem(&steps);
  Script* s = script();
  Counter* counter = world->createObject("Counted")->addComponent<Counter>();
  s->startSequence(s->waitThenSay(0.1, "waited"));
  s->startSequence(s->everyFrame("frame"));
  s->invoke(0.1, [s] { s->say("delayed"); });

  // Ten real seconds, a hundred times the 0.1 second wait, so a wait that counted real time would
  // have ended long before.
  frames(600);
  Lines lines = journal.take();
  // nextFrame() counts frames and not game time, so it resumes 600 times although the clock stands
  // at zero.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "S.frame"), 600);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "S.waited"), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "S.delayed"), 0);
  EXPECT_EQ(steps.steps, 0);
  EXPECT_EQ(counter->fixedUpdates, 0);
  EXPECT_EQ(counter->updates, 600);
  EXPECT_EQ(world->time(), 0);
  EXPECT_EQ(world->deltaTime(), 0);

  // The clock runs again: what was held falls due 0.1 game seconds later.
  world->setTimeScale(1);
  // 0.1 seconds are six frames; the seventh leaves room for rounding. The endless sequence still
  // writes its lines, hence counting instead of comparing the whole journal.
  frames(7);
  lines = journal.take();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "S.waited"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "S.delayed"), 1);
  // Seven frames are about 0.117 seconds, which hold five whole steps of 0.02.
  EXPECT_EQ(steps.steps, 5);
  world->removeSystem(&steps);
}

TEST_F(SequencesTest, ALongFrameRunsEveryFixedStepItCovers) {
  StepCounter steps;
  world->addSystem(&steps);
  Counter* counter = world->createObject("Counted")->addComponent<Counter>();
  frames(1, 0.02);  // Start comes after the fixed steps of the first frame
  frames(1, 1.0);
  // One step from the 0.02 second frame and 1.0 / 0.02 = 50 from the long one. The component
  // missed the first because it had not started yet.
  EXPECT_EQ(steps.steps, 51);
  EXPECT_EQ(counter->fixedUpdates, 50);
  EXPECT_EQ(counter->updates, 2);
  world->removeSystem(&steps);
}

// Starts a sequence from Update in the second frame, with the wait of the case.
class LateStarter : public Script {
 public:
  explicit LateStarter(int which) : which_(which) {}
  void Update() override {
    // Lets the sequence start once, from inside a running frame. A wait that could resume in the
    // frame it began in would then show up before that frame is over.
    if (world().frameCount() != 2) return;
    if (which_ == 0) startSequence(waitThenSay(0, "resumed"));
    if (which_ == 1) startSequence(nextFrameThenSay("resumed"));
    if (which_ == 2) startSequence(whenReadyThenSay("resumed"));
  }

 private:
  // 0, 1 or 2. The branches in Update, the names in kWaitNames and the values of the test suite
  // share this numbering and must change together.
  int which_;
};

constexpr const char* kWaitNames[] = {"WaitZero", "NextFrame", "WaitUntilTrue"};

class NeverInTheSameFrame : public SequencesTest, public testing::WithParamInterface<int> {};

TEST_P(NeverInTheSameFrame, AWaitStartedInAFrameResumesInTheNextOne) {
  world->createObject("S")->addComponent<LateStarter>(GetParam());
  frames(2);
  EXPECT_THAT(journal.take(), IsEmpty());
  frames(1);
  EXPECT_THAT(journal.take(), ElementsAre("S.resumed"));
}

INSTANTIATE_TEST_SUITE_P(Waits, NeverInTheSameFrame, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(kWaitNames[info.param]);
                         });

TEST_F(SequencesTest, ASequenceRunsAtOnceUpToItsFirstWait) {
  Script* s = script();
  s->startSequence(s->sayThenWait("before", 0.05, "after"));
  EXPECT_THAT(journal.take(), ElementsAre("S.before"));
  EXPECT_EQ(world->sequenceCount(), 1u);
  // 0.05 seconds are exactly three frames of 1/60.
  frames(3);
  EXPECT_THAT(journal.take(), ElementsAre("S.after"));
  // The count is read one frame after the last line, so the ended sequence may be dropped at once
  // or in the following frame.
  frames(1);
  EXPECT_EQ(world->sequenceCount(), 0u);
}

TEST_F(SequencesTest, ASequenceAwaitsAnotherAndGoesOnWhenItEnds) {
  Script* s = script();
  s->startSequence(s->outer(0.1));
  EXPECT_THAT(journal.take(), ElementsAre("S.outer begins", "S.inner begins"));
  // The inner wait of 0.1 seconds ends in the sixth frame. The outer sequence must go on in that
  // same frame, without waiting for another.
  frames(5);
  EXPECT_THAT(journal.take(), IsEmpty());
  frames(1);
  EXPECT_THAT(journal.take(), ElementsAre("S.inner ends", "S.outer ends"));
}

TEST_F(SequencesTest, AFailureInASubSequenceReachesTheSequenceThatAwaitsIt) {
  Script* s = script();
  s->startSequence(s->catching());
  frames(7);
  EXPECT_THAT(journal.take(), ElementsAre("S.caught: the ball is gone"));
}

TEST_F(SequencesTest, DestroyingTheOwnerFreesTheWholeChainAtTheEndOfTheFrame) {
  Script* s = script();
  // The wait would end after 30 frames, so the owner is destroyed in the middle of it.
  s->startSequence(s->guarded(0.5));
  Script* other = script("Other");
  other->startSequence(other->everyFrame("tick"));
  frames(2);
  journal.take();

  world->destroy(&s->gameObject());
  EXPECT_THAT(journal.take(), IsEmpty());  // only at the end of the frame
  frames(1);
  // The other sequence still gets its turn in this frame because destruction comes at its end.
  // OnDestroy runs before the coroutine frames are freed, and those go from the innermost
  // outwards.
  EXPECT_THAT(journal.take(),
              ElementsAre("Other.tick", "S.OnDestroy", "inner frame freed", "outer frame freed"));
  // Runs well past the moment the destroyed sequence would have resumed.
  frames(60);
  Lines lines = journal.take();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "S.after the wait"), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Other.tick"), 60);
  EXPECT_EQ(world->sequenceCount(), 1u);
}

TEST_F(SequencesTest, DelayedCallsRunByDueTimeThenByRequestOrder) {
  Script* s = script();
  s->invoke(0.2, [s] { s->say("b"); });
  s->invoke(0.1, [s] { s->say("a"); });
  s->invoke(0.2, [s] { s->say("c"); });
  // One long frame makes all three calls due together, so their order cannot come from falling due
  // in different frames. "b" and "c" share a due time and keep the order of the requests.
  frames(1, 1.0);
  EXPECT_THAT(journal.take(), ElementsAre("S.a", "S.b", "S.c"));
}

TEST_F(SequencesTest, ADelayedCallDiesWithItsComponent) {
  Script* s = script();
  Script* other = script("Other");
  // Captures nothing, so if the call did run it would write its line without touching the
  // destroyed component.
  s->invoke(0.1, [] { note("must not run"); });
  other->invoke(0.1, [other] { other->say("ran"); });
  world->destroy(&s->gameObject());
  // The component goes at the end of this frame, before the 0.1 seconds are up. Its OnDestroy line
  // is thrown away with the next take().
  frames(1);
  journal.take();
  frames(10);
  EXPECT_THAT(journal.take(), ElementsAre("Other.ran"));
}

}  // namespace
}  // namespace varnok::enginetest
