// A small world for the game-flow tests: scenes that only record which index was loaded, a
// preference store in a throwaway directory, recorded store links, and fresh run flags.
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "duels/multiEndEngine.hpp"
#include "flow/FlowTypes.hpp"
#include "flow/utilityEngine.hpp"
#include "platform/Services.hpp"
#include "platform/base/Config.hpp"
#include "platform/base/TestSupport.hpp"
#include "platform/device/Device.hpp"
#include "platform/engine/World.hpp"
#include "platform/prefs/PreferenceStore.hpp"

namespace varnok::flowtest {

// Every build index "loads" as an empty scene, so a test sees where navigation went.
class RecordingScenes : public SceneSource {
 public:
  std::vector<int> loaded;
  std::unique_ptr<PreparedScene> prepare(World&, int index) override {
    loaded.push_back(index);
    return std::make_unique<Empty>();
  }

 private:
  struct Empty : PreparedScene {
    void instantiate(World&) override {}
  };
};

// The run flags are process-wide: each test starts from the values of a fresh process.
inline void resetRunFlags() {
  utilityEngine::resetStatics();
  multiEndEngine::resetStatics();
}

class FlowTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  FlowTest() : prefs(dir / "prefs.json"), world(WorldSettings{2.0, 0.02}) {
    registerFlowTypes();
    resetRunFlags();
    config.set("store_link_app", "https://store.test/app");
    config.set("store_link_more", "https://store.test/more");
    Services& s = Services::get();
    saved_ = s;
    s.prefs = &prefs;
    s.links = &links;
    s.config = &config;
    world.setSceneSource(&scenes);
  }
  ~FlowTest() override {
    Services::get() = saved_;
    resetRunFlags();
  }

  // The run state as the start-up scene makes it: on its own object, adopted as the instance.
  utilityEngine& makeRunState() {
    GameObject* o = world.createObject("utilityEngine");
    auto* u =
        static_cast<utilityEngine*>(o->addComponent(*TypeRegistry::global().find("utilityEngine")));
    return *u;
  }

  // Runs one frame, at whose end a requested load happens; the scene now open.
  int afterFrame() {
    world.runFrame(kFrame);
    return world.sceneIndex();
  }

  // What a later start of the game would read from the file.
  PreferenceStore storedOnDisk() const { return PreferenceStore(dir / "prefs.json"); }

  platformtest::TempDir dir;
  PreferenceStore prefs;
  RecordingLinkOpener links;
  Config config;
  RecordingScenes scenes;
  World world;

 private:
  Services saved_;
};

}  // namespace varnok::flowtest
