// A failure inside any callback a component hands the engine is caught, logged as one line, and
// the game goes on: hooks, delayed calls, sequences and the conditions they wait for.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.hpp"

namespace varnok::enginetest {
namespace {

using testing::HasSubstr;

// Throws from one chosen callback of a component and checks that no exception leaves the world,
// that a neighbour keeps updating and that the log tells of the failure. A Failing value picks the
// place: FailureCase pairs it with the expected log text, and Faulty compares it with its own
// hooks. Start arms the delayed and sequence cases, which fail later, while the world runs its
// frames.
enum class Failing {
  Awake,
  OnEnable,
  Start,
  Update,
  FixedUpdate,
  OnDisable,
  OnDestroy,
  UpdateWithAnOddValue,
  DelayedCall,
  Sequence,
  SubSequence,
  WaitCondition,
  OwnerlessDelayedCall,
};

// Fails in the one place it is told to.
class Faulty : public Component {
 public:
  explicit Faulty(Failing where) : where_(where) {}
  void Awake() override { failIf(Failing::Awake); }
  void OnEnable() override { failIf(Failing::OnEnable); }
  void Start() override {
    failIf(Failing::Start);
    if (where_ == Failing::DelayedCall) invoke(0.01, [this] { fail(); });
    if (where_ == Failing::Sequence) startSequence(failLater());
    if (where_ == Failing::SubSequence) startSequence(awaitFailure());
    if (where_ == Failing::WaitCondition) startSequence(waitForAFailingCondition());
    if (where_ == Failing::OwnerlessDelayedCall)
      world().invoke(nullptr, 0.01, [] { throw std::runtime_error("boom without an owner"); });
  }
  void Update() override {
    failIf(Failing::Update);
    // An int is not a std::exception, so a handler for that type alone would let it through.
    if (where_ == Failing::UpdateWithAnOddValue) throw 42;
  }
  void FixedUpdate() override { failIf(Failing::FixedUpdate); }
  void OnDisable() override { failIf(Failing::OnDisable); }
  void OnDestroy() override { failIf(Failing::OnDestroy); }

 private:
  void failIf(Failing hook) {
    if (where_ == hook) fail();
  }
  [[noreturn]] void fail() { throw std::runtime_error("boom"); }
  Task failLater() {
    // The wait comes first so that the throw happens when the world resumes the sequence, not
    // inside the startSequence call in Start.
    co_await nextFrame();
    fail();
  }
  // The inner task's exception passes through co_await into this outer one, so the expected log
  // line is the same as for a plain sequence.
  Task awaitFailure() { co_await failLater(); }
  Task waitForAFailingCondition() {
    co_await waitUntil([]() -> bool { throw std::runtime_error("boom in the condition"); });
  }
  Failing where_;
};

struct FailureCase {
  const char* name;
  Failing where;
  const char* logged;  // part of the debug line
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class ContainedFailures : public EngineTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(ContainedFailures, AreLoggedAndTheGameGoesOn) {
  Counter* witness = world->createObject("Witness")->addComponent<Counter>();
  // The steps reach the callbacks in turn: addComponent runs Awake, three 0.02 s frames cover
  // Start, the updates, the 0.01 s delays and the resumed sequences, and the rest covers OnDisable
  // and OnDestroy. A comma outside parentheses would split this block into two macro arguments.
  EXPECT_NO_THROW({
    GameObject* faulty = world->createObject("Faulty");
    faulty->addComponent<Faulty>(GetParam().where);
    frames(3, 0.02);
    faulty->setActive(false);
    faulty->setActive(true);
    world->destroy(faulty);
    frames(2, 0.02);
  });
  // 3 + 2 = 5 frames give five updates. A frame's fixed steps come before new components start, so
  // the witness gets none in its first frame and 4 in all.
  EXPECT_EQ(witness->updates, 5);
  EXPECT_EQ(witness->fixedUpdates, 4);
  EXPECT_EQ(world->objectCount(), 1u);
  EXPECT_THAT(log.text(), HasSubstr(GetParam().logged));
}

INSTANTIATE_TEST_SUITE_P(
    Callbacks, ContainedFailures,
    testing::Values(
        FailureCase{"Awake", Failing::Awake, "Awake of component on Faulty failed: boom"},
        FailureCase{"OnEnable", Failing::OnEnable, "OnEnable of component on Faulty failed: boom"},
        FailureCase{"Start", Failing::Start, "Start of component on Faulty failed: boom"},
        FailureCase{"Update", Failing::Update, "Update of component on Faulty failed: boom"},
        FailureCase{"FixedUpdate", Failing::FixedUpdate,
                    "FixedUpdate of component on Faulty failed"},
        FailureCase{"OnDisable", Failing::OnDisable, "OnDisable of component on Faulty failed"},
        FailureCase{"OnDestroy", Failing::OnDestroy, "OnDestroy of component on Faulty failed"},
        FailureCase{"UpdateWithAnOddValue", Failing::UpdateWithAnOddValue,
                    "Update of component on Faulty failed"},
        FailureCase{"DelayedCall", Failing::DelayedCall,
                    "a delayed call of component on Faulty failed"},
        FailureCase{"Sequence", Failing::Sequence, "a sequence of Faulty failed: boom"},
        FailureCase{"SubSequence", Failing::SubSequence, "a sequence of Faulty failed: boom"},
        FailureCase{"WaitCondition", Failing::WaitCondition, "boom in the condition"},
        FailureCase{"OwnerlessDelayedCall", Failing::OwnerlessDelayedCall,
                    "boom without an owner"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

class FailuresTest : public EngineTest {};

TEST_F(FailuresTest, AFailingHookIsLoggedEachTimeAsOneLine) {
  world->createObject("Faulty")->addComponent<Faulty>(Failing::Update);
  frames(3);
  size_t lines = 0;
  for (const std::string& line : log.lines())
    if (line.find("Update of component on Faulty failed") != std::string::npos) ++lines;
  // One line per frame, 3 for 3 frames, shows that a failing component stays enabled and is called
  // again.
  EXPECT_EQ(lines, 3u);
}

}  // namespace
}  // namespace varnok::enginetest
