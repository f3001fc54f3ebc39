// A small world for the localisation tests: a preference store in a throwaway directory, the
// device language of the test's choosing, and the catalogue started as the start-up scene would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "flow/utilityEngine.hpp"
#include "localisation/LocalisationTypes.hpp"
#include "localisation/languageManager.hpp"
#include "platform/Services.hpp"
#include "platform/base/TestSupport.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/World.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/ui/UiTypes.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok::localisationtest {

class LocalisationTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  LocalisationTest() {
    registerUiTypes();
    registerLocalisationTypes();
    saved_ = Services::get();
    savedMultiplayer_ = utilityEngine::isMultiplayerMode;
    savedCup_ = utilityEngine::cup;
    openApp();
  }
  ~LocalisationTest() override {
    world.reset();
    Services::get() = saved_;
    utilityEngine::isMultiplayerMode = savedMultiplayer_;
    utilityEngine::cup = savedCup_;
  }

  // A fresh process: the store read back from its file, a new world, no catalogue yet.
  void openApp() {
    world.reset();
    prefs = std::make_unique<PreferenceStore>(dir / "prefs.json");
    Services::get().prefs = prefs.get();
    world = std::make_unique<World>();
  }

  // The catalogue on its own object, as the start-up scene creates it, on a device whose
  // system language has the given English name.
  languageManager& startCatalogue(const std::string& deviceLanguage = "English") {
    Services::get().device.languageName = deviceLanguage;
    return *world->createObject("languageManager")->addComponent<languageManager>();
  }

  Label* addLabel(const std::string& name, const std::string& text = "scene text",
                  bool active = true) {
    GameObject* o = world->createObject(name);
    o->setActive(active);
    Label* label = o->addComponent<Label>();
    label->text = text;
    return label;
  }

  // What a later start of the game would read from the file.
  std::optional<int> storedLanguage() const {
    PreferenceStore onDisk(dir / "prefs.json");
    if (!onDisk.hasKey("GAMELANGUAGE")) return std::nullopt;
    return onDisk.getInt("GAMELANGUAGE", -100);
  }

  platformtest::TempDir dir;
  std::unique_ptr<PreferenceStore> prefs;
  std::unique_ptr<World> world;

 private:
  Services saved_;
  bool savedMultiplayer_ = false;
  int savedCup_ = 1;
};

}  // namespace varnok::localisationtest
