// A small world for the menu and progress screen tests: the start-up scene's long-lived players,
// a throwaway store, recorded links, analytics and loads, and fresh process-wide flags.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/RegisterTypes.hpp"
#include "flow/FlowFixture.hpp"
#include "flow/mainEngine.hpp"
#include "flow/utilityEngine.hpp"
#include "localisation/languageManager.hpp"
#include "platform/Services.hpp"
#include "platform/analytics/AnalyticsSink.hpp"
#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/PlayedSounds.hpp"
#include "platform/base/Config.hpp"
#include "platform/base/TestSupport.hpp"
#include "platform/device/Device.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Widgets.hpp"
#include "progress/competitionEngine.hpp"
#include "progress/practiceEngine.hpp"
#include "progress/trophyEngine.hpp"
#include "sound/soundsEngine.hpp"

namespace varnok::menutest {

// The test fixture runs this both before and after a test, so a value such as
// mainEngine::lastPractice neither leaks in from an earlier test nor out to a later one.
inline void resetScreenStatics() {
  mainEngine::resetStatics();
  practiceEngine::resetStatics();
  trophyEngine::resetStatics();
  competitionEngine::resetStatics();
}

// The constructor swaps the process-wide services, analytics sink and master volume for the test's
// own, and the destructor puts them back. Tests drive time themselves through frame(), so nothing
// in the world advances between two calls.
class MenuTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  MenuTest() {
    registerAllTypes();
    flowtest::resetRunFlags();
    resetScreenStatics();
    config.set("store_link_app", "https://store.test/app");
    config.set("store_link_more", "https://store.test/more");
    // The copy has to be taken before the lines below overwrite links, config and, in openStore(),
    // prefs. Taken later, it would hold pointers into this fixture, and the destructor would
    // restore them for the next test.
    saved_ = Services::get();
    Services::get().links = &links;
    Services::get().config = &config;
    Services::get().device.version = "1.2.3";
    auto sink = std::make_unique<NullAnalyticsSink>();
    // The raw pointer is fetched before the move, because sink is empty afterwards.
    analytics = sink.get();
    previousSink_ = AnalyticsSink::install(std::move(sink));
    AudioBackend::current().setMasterVolume(1);
    // take() hands over the recorded sounds and clears them, so the result is dropped here just to
    // start from an empty list.
    PlayedSounds::get().take();
    openStore();
    world = std::make_unique<World>(WorldSettings{2.0, 0.02});
    world->setSceneSource(&scenes);
  }
  ~MenuTest() override {
    // The world goes first, while the preferences, links, configuration and sink are still
    // installed, so that components being destroyed do not meet services that are already gone.
    world.reset();
    AnalyticsSink::install(std::move(previousSink_));
    AudioBackend::current().setMasterVolume(1);
    // This also drops the pointers to links, config and prefs, which are members of this fixture
    // and are destroyed right after the body ends.
    Services::get() = saved_;
    flowtest::resetRunFlags();
    resetScreenStatics();
  }

  // The store as a new start of the app reads it from its file.
  void openStore() {
    // Assigning to prefs destroys the previous store, so the shared pointer is cleared first and
    // set again once the new store is in place.
    Services::get().prefs = nullptr;
    prefs = std::make_unique<PreferenceStore>(dir / "prefs.json");
    Services::get().prefs = prefs.get();
  }
  // Replaces the whole file and reopens it, since the store already open would not show the new
  // text. Call it before the menu is built; keys left out of the JSON count as never stored.
  void writeStore(const std::string& json) {
    platformtest::writeFile(dir / "prefs.json", json);
    openStore();
  }
  // Reads the file afresh, so it shows what has been flushed and not what is merely held in prefs.
  PreferenceStore storedOnDisk() const { return PreferenceStore(dir / "prefs.json"); }

  // What the start-up scene leaves running: the run state, the catalogue and the sound player.
  void startPlayers() {
    // The world owns the component; run is a plain pointer to it and stays null in tests that do
    // not call startPlayers().
    run = world->createObject("utilityEngine")->addComponent<utilityEngine>();
    world->createObject("languageManager")->addComponent<languageManager>();
    GameObject* sounds = world->createObject("soundsEngine");
    sounds->addComponent<AudioSource>()->playOnAwake = false;
    sounds->addComponent<soundsEngine>();
    // One frame lets the new components start; the sounds recorded up to then are thrown away so
    // that a test sees just its own.
    frame();
    PlayedSounds::get().take();
  }

  void frame(int count = 1) {
    for (int i = 0; i < count; ++i) world->runFrame(kFrame);
  }
  // Adding 0.5 before the cast rounds to the nearest frame instead of cutting off: 0.51 s is 30.6
  // frames, becomes 31.1 and runs 31.
  void realSeconds(double seconds) { frame(static_cast<int>(seconds * 60 + 0.5)); }

  GameObject* object(const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject* o = world->createObject(name, parent ? &parent->transform() : nullptr);
    o->setActive(active);
    return o;
  }
  Label* label(const std::string& name, GameObject* parent = nullptr) {
    return object(name, parent)->addComponent<Label>();
  }
  Image* image(const std::string& name, GameObject* parent = nullptr) {
    return object(name, parent)->addComponent<Image>();
  }
  // The Image is added along with the Button because spriteOf() reads the sprite from the same
  // object and dereferences it without a check.
  Button* button(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = object(name, parent);
    o->addComponent<Image>();
    return o->addComponent<Button>();
  }
  static std::string spriteOf(Button* b) { return b->gameObject().getComponent<Image>()->sprite; }

  std::vector<std::string> analyticsNames() const {
    std::vector<std::string> names;
    for (const auto& e : analytics->events()) names.push_back(e.name);
    return names;
  }

  // Members are destroyed in reverse order, so the folder outlasts the store opened in it, and
  // scenes outlasts the world that holds a pointer to it. Keep that order when adding members.
  platformtest::TempDir dir;
  std::unique_ptr<PreferenceStore> prefs;
  RecordingLinkOpener links;
  Config config;
  flowtest::RecordingScenes scenes;
  // Not owned: the installed sink belongs to AnalyticsSink, and this pointer is valid until the
  // destructor installs the previous one.
  NullAnalyticsSink* analytics = nullptr;
  std::unique_ptr<World> world;
  utilityEngine* run = nullptr;

 private:
  Services saved_;
  std::unique_ptr<AnalyticsSink> previousSink_;
};

}  // namespace varnok::menutest
