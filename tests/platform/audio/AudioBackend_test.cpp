// The audio backend switch and the audio source: the master volume survives a backend swap,
// and a looping source plays while its object is active and only then.
#include "platform/audio/AudioBackend.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioTypes.hpp"
#include "platform/audio/PlayedSounds.hpp"
#include "platform/engine/World.hpp"

namespace varnok {
namespace {

using testing::ElementsAre;

// Each test runs on a null backend of its own that records what is played. Sources in a small
// world start and stop sounds on it, and the test reads music and one-shots from the backend and
// played names from PlayedSounds. That list of names is global, so it is drained before and after
// each test. Installing a backend returns the one it replaces, which the fixture keeps and puts
// back at the end.
class Audio : public testing::Test {
 protected:
  Audio() {
    registerAudioTypes();
    auto fresh = std::make_unique<NullAudioBackend>();
    backend = fresh.get();
    previous = AudioBackend::install(std::move(fresh));
    PlayedSounds::get().take();
  }
  ~Audio() override {
    PlayedSounds::get().take();
    AudioBackend::install(std::move(previous));
  }
  NullAudioBackend* backend = nullptr;
  std::unique_ptr<AudioBackend> previous;
};

TEST_F(Audio, MasterVolumeIsClampedAndSurvivesABackendSwap) {
  AudioBackend::current().setMasterVolume(3);
  EXPECT_FLOAT_EQ(AudioBackend::current().masterVolume(), 1);
  AudioBackend::current().setMasterVolume(-1);
  EXPECT_FLOAT_EQ(AudioBackend::current().masterVolume(), 0);

  // Installing nullptr still leaves a usable current backend. The fixture's backend now belongs to
  // replaced and must be installed again, or the fixture's plain pointer would dangle.
  std::unique_ptr<AudioBackend> replaced = AudioBackend::install(nullptr);
  EXPECT_EQ(replaced.get(), backend);
  EXPECT_NE(&AudioBackend::current(), backend);
  EXPECT_FLOAT_EQ(AudioBackend::current().masterVolume(), 0) << "a swap must not unmute";
  AudioBackend::install(std::move(replaced));
}

TEST_F(Audio, SourcesPlayOnTheCurrentBackend) {
  World world;
  GameObject* musicObject = world.createObject("Music");
  // Inactive first, so the source cannot start before its clip and loop are set; activating the
  // object then starts it without a call to Play().
  musicObject->setActive(false);
  auto* music = musicObject->addComponent<AudioSource>();
  music->clip = {"theme"};
  music->loop = true;
  EXPECT_EQ(backend->musicStarts(), 0);

  musicObject->setActive(true);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(backend->music().at(music->serial()), "theme");
  music->PlayOneShot({"menu"}, 0.5f);
  EXPECT_THAT(PlayedSounds::get().take(), ElementsAre("menu"));
  EXPECT_FLOAT_EQ(backend->oneShots().back().volume, 0.5f);

  musicObject->setActive(false);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(backend->music().empty());

  auto* once = world.createObject("Once")->addComponent<AudioSource>();
  once->playOnAwake = false;
  once->clip = {"whistle"};
  once->Play();
  EXPECT_THAT(PlayedSounds::get().take(), ElementsAre("whistle"));
  // A source that does not loop plays as a one-shot: its name is recorded and the count of music
  // starts stays at 1.
  EXPECT_EQ(backend->musicStarts(), 1);
}

}  // namespace
}  // namespace varnok
