// A world for the online screen tests: the real scene files, the start-up scene's long-lived
// players, a real HTTP server on loopback as the game server, and fresh process-wide state.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/RegisterTypes.hpp"
#include "duels/WSMain.hpp"
#include "duels/WSMyGames.hpp"
#include "duels/multiMainEngine.hpp"
#include "duels/newGameEngine.hpp"
#include "flow/FlowFixture.hpp"
#include "flow/utilityEngine.hpp"
#include "localisation/languageManager.hpp"
#include "notifications/WSNotification.hpp"
#include "online/LoopbackServer.hpp"
#include "online/OnlineDump.hpp"
#include "online/WSConnection.hpp"
#include "online/popupEngine.hpp"
#include "platform/Services.hpp"
#include "platform/analytics/AnalyticsSink.hpp"
#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/PlayedSounds.hpp"
#include "platform/base/Config.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/base/TestSupport.hpp"
#include "platform/device/Device.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/SceneLibrary.hpp"
#include "platform/engine/World.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/HitTest.hpp"
#include "platform/ui/Widgets.hpp"
#include "sound/soundsEngine.hpp"

namespace varnok::onlinetest {

using nlohmann::json;

inline void resetOnlineStatics() {
  WSMain::resetStatics();
  WSMyGames::resetStatics();
  newGameEngine::resetStatics();
  multiMainEngine::resetStatics();
  WSNotification::resetStatics();
  popupEngine::resetStatics();
}

class OnlineTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;
  static constexpr const char* kDevice = "device-1";
  static constexpr const char* kSalt = "test-salt";

  OnlineTest() {
    registerAllTypes();
    flowtest::resetRunFlags();
    resetOnlineStatics();
    config.set("service_uri", server.uri());
    config.set("request_salt", kSalt);
    config.set("request_timeout", "5");
    config.set("store_link_app", "https://store.test/app");
    config.set("store_link_more", "https://store.test/more");
    saved_ = Services::get();
    Services& s = Services::get();
    s.links = &links;
    s.config = &config;
    s.device = {kDevice, "English", "en", "TR", "1.2.3"};
    prefs = std::make_unique<PreferenceStore>(dir / "prefs.json");
    s.prefs = prefs.get();
    prefs->setInt("RATEUS", 1);  // the rating prompt would cover the online home
    previousSink_ = AnalyticsSink::install(std::make_unique<NullAnalyticsSink>());
    AudioBackend::current().setMasterVolume(1);
    world = std::make_unique<World>(WorldSettings{2.0, 0.02});
    world->setSceneSource(&scenes);
    // Replies arrive only through settle(), whatever the loopback's speed.
    WSConnection::of(*world).setDriverPolls(true);
    startPlayers();
  }
  ~OnlineTest() override {
    world.reset();
    AnalyticsSink::install(std::move(previousSink_));
    AudioBackend::current().setMasterVolume(1);
    Services::get() = saved_;
    flowtest::resetRunFlags();
    resetOnlineStatics();
  }

  // What the start-up scene leaves running: the run state, the texts and the sound player.
  void startPlayers() {
    run = world->createObject("utilityEngine")->addComponent<utilityEngine>();
    world->createObject("languageManager")->addComponent<languageManager>();
    GameObject* sounds = world->createObject("soundsEngine");
    sounds->addComponent<AudioSource>()->playOnAwake = false;
    sounds->addComponent<soundsEngine>();
    world->runFrame(kFrame);
    PlayedSounds::get().take();
  }

  // Opens a scene as navigation would and runs its first frames; requests stay in flight.
  void open(int scene) {
    ASSERT_TRUE(world->loadSceneNow(scene)) << world->lastSceneError();
    frame(2);
  }
  void frame(int count = 1) {
    for (int i = 0; i < count; ++i) world->runFrame(kFrame);
  }
  // Lets every request under way end, then runs the frame that handles the outcomes.
  void settle() {
    WSConnection::of(*world).waitForReplies();
    frame();
  }
  void realSeconds(double seconds) { frame(static_cast<int>(seconds * 60 + 0.5)); }

  // The first object of that name in the scene, shown or hidden.
  GameObject* named(const std::string& name) const {
    GameObject* found = nullptr;
    world->visitAll([&](GameObject& o) {
      if (!found && !o.isTemplate() && o.name() == name) found = &o;
    });
    return found;
  }
  bool shown(const std::string& name) const {
    GameObject* o = named(name);
    return o && o->activeInHierarchy();
  }
  std::string textOf(const std::string& name) const {
    GameObject* o = named(name);
    Label* l = o ? o->getComponent<Label>() : nullptr;
    return l ? l->text : "<no label " + name + ">";
  }
  std::string spriteOf(const std::string& name) const {
    GameObject* o = named(name);
    Image* i = o ? o->getComponent<Image>() : nullptr;
    return i ? i->sprite : "<no image " + name + ">";
  }
  // Presses a shown button as a tap would; false when it is missing, hidden or under a popup.
  bool press(const std::string& name) {
    GameObject* o = named(name);
    Button* b = o ? o->getComponent<Button>() : nullptr;
    if (!b || blockedByModal(*world, *b)) return false;
    return b->press();
  }
  json popup() const { return popupJson(); }
  json profile() const { return staticStateJson<WSMain>(); }

  platformtest::LogCapture log;  // failed posts are logged; the test output stays readable
  platformtest::TempDir dir;
  LoopbackServer server;
  Config config;
  RecordingLinkOpener links;
  std::unique_ptr<PreferenceStore> prefs;
  SceneLibrary scenes{std::filesystem::path(VARNOK_SOURCE_DIR) / "assets"};
  std::unique_ptr<World> world;
  utilityEngine* run = nullptr;

 private:
  Services saved_;
  std::unique_ptr<AnalyticsSink> previousSink_;
};

// The connection-error popup as the player sees it in English.
inline json connectionErrorPopup() {
  return {{"open", true},
          {"title", "Error"},
          {"text", "Check internet connection."},
          {"button", "Try Again"},
          {"canClose", false}};
}

}  // namespace varnok::onlinetest
