// Shared pieces of the engine tests: a world per test with the debug log captured, a journal that
// components and backends write their hooks into, and a scene source made of plain functions.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/TestSupport.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"

namespace varnok::enginetest {

// What happened, in order, as "<object>.<hook>" lines. Components write into the journal of
// the running test, so that even Awake (which runs inside addComponent) is seen.
class Journal {
 public:
  static Journal*& active() {
    static Journal* journal = nullptr;
    return journal;
  }
  void add(std::string line) { lines_.push_back(std::move(line)); }
  // Everything written since the last take, so each step of a test checks only its own part.
  std::vector<std::string> take() { return std::exchange(lines_, {}); }
  long count(const std::string& line) const {
    return static_cast<long>(std::count(lines_.begin(), lines_.end(), line));
  }

 private:
  std::vector<std::string> lines_;
};

inline void note(std::string line) {
  if (Journal* j = Journal::active()) j->add(std::move(line));
}

// Writes every lifecycle hook but FixedUpdate into the journal (how many fixed steps a frame
// holds depends on its length; StepProbe writes them too).
class Probe : public Component {
 public:
  void Awake() override { log("Awake"); }
  void OnEnable() override { log("OnEnable"); }
  void Start() override { log("Start"); }
  void Update() override { log("Update"); }
  void OnDisable() override { log("OnDisable"); }
  void OnDestroy() override { log("OnDestroy"); }

 protected:
  void log(const char* hook) { note(gameObject().name() + "." + hook); }
};

class StepProbe : public Probe {
 public:
  void FixedUpdate() override { log("FixedUpdate"); }
};

// Counts Updates without writing lines: for tests that run many frames.
class Counter : public Component {
 public:
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
  int updates = 0;
  int fixedUpdates = 0;
};

// Marks the phases that belong to the backends: input, each physics step, scene loads, drawing.
class PhaseProbe : public WorldSystem {
 public:
  void onInput(World&) override { note("input"); }
  void onPhysicsStep(World&, double) override { note("physics"); }
  void onDraw(World&) override { note("draw"); }
  void onSceneLoaded(World&, int index) override { note("loaded " + std::to_string(index)); }
};

// Scenes by build index, each built by a function; an index without a function is refused
// the way a bad scene file is.
class FunctionScenes : public SceneSource {
 public:
  std::map<int, std::function<void(World&)>> builders;

  std::unique_ptr<PreparedScene> prepare(World&, int index) override {
    auto it = builders.find(index);
    if (it == builders.end())
      throw SceneError("scenes/" + std::to_string(index) + ".json: no such scene");
    return std::make_unique<Built>(it->second);
  }

 private:
  class Built : public PreparedScene {
   public:
    explicit Built(std::function<void(World&)> build) : build_(std::move(build)) {}
    void instantiate(World& world) override { build_(world); }

   private:
    std::function<void(World&)> build_;
  };
};

constexpr double kFrame = 1.0 / 60;

class EngineTest : public testing::Test {
 protected:
  EngineTest() { Journal::active() = &journal; }
  ~EngineTest() override {
    world.reset();  // its OnDestroy lines still reach the journal
    Journal::active() = nullptr;
  }

  void frames(int count, double realSeconds = kFrame) {
    for (int i = 0; i < count; ++i) world->runFrame(realSeconds);
  }
  // Replaces the world (the old one goes first, so worlds end in the order they began).
  void restartWorld(WorldSettings settings) {
    world.reset();
    world = std::make_unique<World>(settings);
  }
  template <class T = Probe>
  T* spawn(const std::string& name, Transform* parent = nullptr) {
    return world->createObject(name, parent)->addComponent<T>();
  }

  platformtest::LogCapture log;  // declared first: outlives the world
  Journal journal;
  std::unique_ptr<World> world = std::make_unique<World>();
};

using Lines = std::vector<std::string>;

constexpr float kTolerance = 1e-4f;

inline testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance = kTolerance) {
  float d = Vec3::distance(actual, expected);
  if (d <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is " << d
         << " away from (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Two rotations are the same when they move every axis to the same place.
inline testing::AssertionResult sameRotation(Quat a, Quat b, float tolerance = kTolerance) {
  const Vec3 axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (Vec3 axis : axes) {
    testing::AssertionResult r = near(a * axis, b * axis, tolerance);
    if (!r) return r;
  }
  return testing::AssertionSuccess();
}

}  // namespace varnok::enginetest
