// The sound player and the music player: clips by name into the played-sounds record, requests
// it cannot serve dropped, and one of each surviving scene loads without the music restarting.
#include "sound/soundsEngine.hpp"

#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/PlayedSounds.hpp"
#include "platform/base/TestSupport.hpp"
#include "platform/engine/SceneLibrary.hpp"
#include "platform/engine/World.hpp"
#include "sound/SoundTypes.hpp"
#include "sound/bgSound.hpp"

namespace varnok {
namespace {

using platformtest::LogCapture;
using platformtest::TempDir;
using platformtest::writeFile;
using Sound = soundsEngine::Sound;
using testing::ElementsAre;
using testing::IsEmpty;

// Runs the sound and music players in a small world on a NullAudioBackend and checks what they ask
// it to play. A request goes through PlaySound() to the clip table and the audio source, and shows
// up both in the backend's one-shots and in the PlayedSounds record. That record, the installed
// backend and the players' instance pointers are shared by the whole process, so the constructor
// resets them and the destructor empties the record and puts the previous backend back. take()
// also empties the record, so each check sees only what was played since the last one.
class SoundPlayer : public testing::Test {
 public:
  SoundPlayer() {
    registerSoundTypes();
    auto fresh = std::make_unique<NullAudioBackend>();
    // The plain pointer is kept because install() takes over ownership on the next line. It is
    // good for as long as this backend stays installed.
    backend = fresh.get();
    previous = AudioBackend::install(std::move(fresh));
    PlayedSounds::get().take();
    // An instance left from an earlier test would make the player created here a surplus one, and
    // would point into a world that is gone.
    soundsEngine::resetStatics();
    bgSound::resetStatics();
  }
  ~SoundPlayer() override {
    PlayedSounds::get().take();
    AudioBackend::install(std::move(previous));
  }

  // A sound player on its own object with its audio source, past its first frame.
  soundsEngine* startedPlayer() {
    GameObject* object = world.createObject("Sounds");
    object->addComponent<AudioSource>();
    soundsEngine* player = object->addComponent<soundsEngine>();
    // A player asked to play before this frame drops the request, so tests that expect sound start
    // from here.
    nextFrame();
    return player;
  }
  void nextFrame() { world.runFrame(1.0 / 60); }

  NullAudioBackend* backend = nullptr;
  std::unique_ptr<AudioBackend> previous;
  World world;
};

TEST_F(SoundPlayer, PlaysClipsByNameInOrderWithRepeats) {
  soundsEngine* player = startedPlayer();
  player->PlaySound(Sound::valid);
  player->PlaySound(Sound::valid);  // two hits in the same step: both heard
  player->PlayMenuSound();
  player->PlayNotfySound();
  player->PlayValidSound();
  player->PlaySound(Sound::tires);
  // As a scene handler or the runner's `call` would, by the sound's name.
  registeredType<soundsEngine>()->method("PlaySound")->call(player, {"winner"});

  EXPECT_THAT(PlayedSounds::get().take(),
              ElementsAre("valid", "valid", "menu", "notfy", "valid", "tires", "winner"));
  // An unknown name fails while the argument is converted, before any player code runs. A wrong
  // number cast to Sound does get through and is dropped with a log line instead.
  EXPECT_THROW(registeredType<soundsEngine>()->method("PlaySound")->call(player, {"trumpet"}),
               ArgumentError);
}

// The value of a sound is its index in soundToPlay, so both must keep the same order. The 22 clips
// belong to the values 0 to 21; a sound inserted in the middle would shift the clips of all later
// ones.
TEST_F(SoundPlayer, ClipTableFollowsTheOrderOfTheSounds) {
  soundsEngine* player = startedPlayer();
  ASSERT_EQ(player->soundToPlay.size(), 22u);
  std::vector<std::string> expected;
  for (const auto& [value, name] : EnumNames<Sound>::list()) {
    // none has no clip and leaves nothing in the record, so it must not be expected either.
    if (value == Sound::none) continue;
    player->PlaySound(value);
    expected.push_back(name);
  }
  EXPECT_EQ(PlayedSounds::get().take(), expected);
  EXPECT_EQ(static_cast<int>(Sound::menu), 0);
  EXPECT_EQ(static_cast<int>(Sound::notfy), 19);
  EXPECT_EQ(static_cast<int>(Sound::tires), 21);
}

// Two kinds of refusal are told apart: requests that are normal while a game runs are dropped
// silently, while a clip missing from the table or a value beyond it leaves one log line.
TEST_F(SoundPlayer, DropsWhatItCannotPlay) {
  struct Case {
    const char* what;
    std::function<void(SoundPlayer&)> act;
    size_t logLines;
  };
  const std::vector<Case> cases = {
      {"none", [](SoundPlayer& t) { t.startedPlayer()->PlaySound(Sound::none); }, 0},
      {"before the first frame",
       [](SoundPlayer& t) {
         GameObject* object = t.world.createObject("Early");
         object->addComponent<AudioSource>();
         // No frame runs between adding the player and the request, although the audio source is
         // there.
         object->addComponent<soundsEngine>()->PlaySound(Sound::valid);
       },
       0},
      {"no audio source",
       [](SoundPlayer& t) {
         soundsEngine* player = t.world.createObject("Mute")->addComponent<soundsEngine>();
         t.nextFrame();
         player->PlaySound(Sound::valid);
       },
       0},
      {"a short clip table",
       [](SoundPlayer& t) {
         soundsEngine* player = t.startedPlayer();
         // Leaves the indices 0 to 2, while tires is 21.
         player->soundToPlay.resize(3);
         player->PlaySound(Sound::tires);
       },
       1},
      {"an empty clip",
       [](SoundPlayer& t) {
         soundsEngine* player = t.startedPlayer();
         // Index 2 is the clip of valid; the entry still exists but names nothing, so a range
         // check alone would not catch it.
         player->soundToPlay[2] = {};
         player->PlaySound(Sound::valid);
       },
       1},
      {"a value outside the enumeration",
       [](SoundPlayer& t) { t.startedPlayer()->PlaySound(static_cast<Sound>(40)); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    soundsEngine::instance = nullptr;  // each case's player is the first one
    // A new capture for each case, so the count holds only that case's lines, those of creating
    // its player included.
    LogCapture log;
    c.act(*this);
    EXPECT_THAT(PlayedSounds::get().take(), IsEmpty());
    EXPECT_EQ(log.lines().size(), c.logLines);
  }
}

TEST_F(SoundPlayer, PlaysAtItsVolumeAndStillRunsWhenMuted) {
  soundsEngine* player = startedPlayer();
  player->volume = 0.5f;
  // Muting does not stop the request: the backend still gets the one-shot with the player's own
  // 0.5, not multiplied by the master volume.
  backend->setMasterVolume(0);  // the sound preference off
  player->PlaySound(Sound::win);
  ASSERT_EQ(backend->oneShots().size(), 1u);
  EXPECT_EQ(backend->oneShots()[0].clip, "win");
  EXPECT_FLOAT_EQ(backend->oneShots()[0].volume, 0.5f);
  EXPECT_THAT(PlayedSounds::get().take(), ElementsAre("win"));
}

TEST_F(SoundPlayer, SceneFilesNameSounds) {
  // Reading a sound needs nothing from the scene, so this context finds no objects or components.
  struct NoContext : LoadContext {
    GameObject* object(const std::string&) override { return nullptr; }
    Component* component(const std::string&, const TypeInfo&) override { return nullptr; }
    bool knowsType(std::string_view) const override { return true; }
  } context;
  Sound sound = Sound::menu;
  FieldCodec<Sound>::read("woodHit2", sound, context);
  EXPECT_EQ(sound, Sound::woodHit2);
  FieldCodec<Sound>::read("none", sound, context);
  EXPECT_EQ(sound, Sound::none);
  // Names are matched by case: only the small h differs from woodHit2.
  EXPECT_THROW(FieldCodec<Sound>::read("woodhit2", sound, context), FieldError);
  EXPECT_EQ(FieldCodec<Sound>::write(Sound::rolingBall), "rolingBall");
}

// Two scenes that each hold a sound player and a music object, loaded through the real loader.
TEST_F(SoundPlayer, SceneLoadsKeepOneOfEachAndTheMusicPlaying) {
  TempDir assets;
  std::filesystem::create_directories(assets / "scenes");
  std::filesystem::create_directories(assets / "prefabs");
  // Both scenes hold the same objects, so the second load brings a surplus of each. The text ends
  // with the brace that closes the scene, which the strings added in front of it open.
  const std::string objects = R"("objects": [
      { "name": "Sounds", "components": [ { "type": "AudioSource" },
          { "type": "soundsEngine", "volume": 0.8 } ] },
      { "name": "Music", "components": [ { "type": "bgSound" },
          { "type": "AudioSource", "clip": "music", "loop": true } ] } ] })";
  writeFile(assets / "scenes/00-first.json", R"({ "scene": 0, "title": "first", )" + objects);
  writeFile(assets / "scenes/01-second.json", R"({ "scene": 1, "title": "second", )" + objects);
  SceneLibrary scenes(assets.path());
  world.setSceneSource(&scenes);

  ASSERT_TRUE(world.loadSceneNow(0)) << world.lastSceneError();
  nextFrame();
  // Kept from the first scene to compare addresses later: one player left is not enough, it must
  // be the same one.
  soundsEngine* player = soundsEngine::instance.get();
  bgSound* music = bgSound::instance.get();
  ASSERT_TRUE(player && music);
  ASSERT_EQ(backend->musicStarts(), 1);

  ASSERT_TRUE(world.loadSceneNow(1)) << world.lastSceneError();
  nextFrame();
  nextFrame();
  EXPECT_EQ(soundsEngine::instance.get(), player);
  EXPECT_EQ(bgSound::instance.get(), music);
  int players = 0, musics = 0;
  // Counts over the whole world, since a surplus object could remain although the instance
  // pointers are right.
  world.visitAll([&](GameObject& o) {
    players += o.getComponent<soundsEngine>() != nullptr;
    musics += o.getComponent<bgSound>() != nullptr;
  });
  EXPECT_EQ(players, 1);
  EXPECT_EQ(musics, 1);
  // Still one start after two loads: the music was neither restarted nor joined by a second track.
  EXPECT_EQ(backend->musicStarts(), 1);
  EXPECT_EQ(backend->music().size(), 1u);

  player->PlayValidSound();
  EXPECT_THAT(PlayedSounds::get().take(), ElementsAre("valid"));
  EXPECT_FLOAT_EQ(backend->oneShots().back().volume, 0.8f);
}

}  // namespace
}  // namespace varnok
