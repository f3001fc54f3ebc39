// The start-up scene as the game ships it, read by the real scene loader: what it holds, the
// opening it counts and reports, and where it leaves for after two seconds of game time.
#include "flow/gameSplash.hpp"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/RegisterTypes.hpp"
#include "flow/FlowFixture.hpp"
#include "platform/analytics/AnalyticsSink.hpp"
#include "platform/audio/AudioBackend.hpp"
#include "localisation/languageManager.hpp"
#include "platform/engine/SceneLibrary.hpp"
#include "sound/bgSound.hpp"
#include "sound/soundsEngine.hpp"

namespace varnok::flowtest {
namespace {

class StartupScene : public FlowTest {
 protected:
  StartupScene() : library(std::string(VARNOK_SOURCE_DIR) + "/assets") {
    registerAllTypes();
    world.setSceneSource(&library);
    Services::get().device.version = "9.8.7";
    auto sink = std::make_unique<NullAnalyticsSink>();
    analytics = sink.get();
    previousSink_ = AnalyticsSink::install(std::move(sink));
    auto backend = std::make_unique<NullAudioBackend>();
    audio = backend.get();
    previousAudio_ = AudioBackend::install(std::move(backend));
    audio->setMasterVolume(1);
  }
  ~StartupScene() override {
    AnalyticsSink::install(std::move(previousSink_));
    // The volume carries over to the backend put back: leave it as the other tests expect it.
    audio->setMasterVolume(1);
    AudioBackend::install(std::move(previousAudio_));
  }

  // Frames of 1/60 s at time scale 2 until the game clock reaches `gameSeconds`.
  void runUntil(double gameSeconds) {
    while (world.time() + 1e-9 < gameSeconds) world.runFrame(kFrame);
  }

  SceneLibrary library;
  NullAnalyticsSink* analytics = nullptr;
  NullAudioBackend* audio = nullptr;

 private:
  std::unique_ptr<AnalyticsSink> previousSink_;
  std::unique_ptr<AudioBackend> previousAudio_;
};

TEST_F(StartupScene, FirstStartCountsReportsAndOpensTheHomeMenuAfterTwoSeconds) {
  ASSERT_TRUE(world.loadSceneNow(0)) << world.lastSceneError();
  ASSERT_NE(utilityEngine::instance.get(), nullptr);
  world.runFrame(kFrame);

  EXPECT_EQ(audio->masterVolume(), 0.0f);
  EXPECT_EQ(storedOnDisk().getInt("GAMEOPENCOUNT", -1), 1);
  ASSERT_EQ(analytics->events().size(), 1u);
  EXPECT_EQ(analytics->events()[0],
            (NullAnalyticsSink::Event{"eventOpenGame", {{"data", "version: 9.8.7"}}}));

  runUntil(1.95);
  EXPECT_EQ(world.sceneIndex(), 0);
  EXPECT_EQ(audio->musicStarts(), 0);
  runUntil(2.1);
  EXPECT_EQ(world.sceneIndex(), 1);
  EXPECT_FALSE(utilityEngine::isMultiplayerMode);
  EXPECT_EQ(audio->musicStarts(), 1);
  EXPECT_EQ(audio->music().size(), 1u);
  // The long-lived players outlive the start-up scene; the splash itself does not.
  ASSERT_NE(utilityEngine::instance.get(), nullptr);
  EXPECT_NE(soundsEngine::instance.get(), nullptr);
  EXPECT_NE(bgSound::instance.get(), nullptr);
  EXPECT_NE(languageManager::instance.get(), nullptr);
  EXPECT_EQ(world.findComponent("gameSplash"), nullptr);
  EXPECT_EQ(storedOnDisk().getInt("GAMEOPENCOUNT", -1), 1);
}

TEST_F(StartupScene, LastInTheOnlineSectionOpensTheOnlineHome) {
  prefs.setInt("GAMEMULTIPLAYER", 1);
  ASSERT_TRUE(world.loadSceneNow(0)) << world.lastSceneError();
  runUntil(2.1);
  EXPECT_EQ(world.sceneIndex(), 33);
  EXPECT_TRUE(utilityEngine::isMultiplayerMode);
}

TEST_F(StartupScene, WithoutARunStateTheSplashStillLeavesForHome) {
  platformtest::LogCapture log;
  world.createObject("splash")->addComponent(*TypeRegistry::global().find("gameSplash"));
  runUntil(2.1);
  EXPECT_EQ(world.sceneIndex(), 1);
  EXPECT_NE(log.text().find("opening is not counted"), std::string::npos);
}

}  // namespace
}  // namespace varnok::flowtest
