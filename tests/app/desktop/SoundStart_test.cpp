// The window's sound device opens after the first frame is shown, and a sound the game asks for
// before that is played on it once it is open. On SDL's offscreen video and dummy sound drivers.
#include <SDL.h>

#include <chrono>
#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/desktop/DesktopFrontEnd.hpp"
#include "platform/audio/PendingAudioBackend.hpp"
#include "platform/audio/PlayedSounds.hpp"
#include "platform/audio/desktop/MixerAudioBackend.hpp"
#include "platform/base/TestSupport.hpp"
#include "platform/ui/UiTypes.hpp"

namespace varnok {
namespace {

TEST(WindowSound, ASoundAskedForBeforeTheFirstFrameIsPlayedOnceTheDeviceOpens) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  registerUiTypes();
  PlayedSounds::get().take();
  platformtest::TempDir assets;
  World world;
  {
    DesktopFrontEnd frontEnd(assets.path(), WindowSettings{}, std::nullopt, false);
    world.addSystem(&frontEnd);
    EXPECT_NE(dynamic_cast<PendingAudioBackend*>(&AudioBackend::current()), nullptr)
        << "no device before the first frame";
    AudioBackend::current().playOnce(7, {"menu"}, 0.5f);

    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int frames = 0;
    while (!dynamic_cast<MixerAudioBackend*>(&AudioBackend::current()) &&
           std::chrono::steady_clock::now() < giveUp) {
      frontEnd.pumpEvents(world);
      world.runFrame(1.0 / 60);
      ++frames;
    }
    EXPECT_GE(frames, 2) << "the device opens after the first frame is shown";
    ASSERT_NE(dynamic_cast<MixerAudioBackend*>(&AudioBackend::current()), nullptr);
    EXPECT_THAT(PlayedSounds::get().take(), testing::ElementsAre("menu"));
    world.removeSystem(&frontEnd);
  }
  EXPECT_NE(dynamic_cast<NullAudioBackend*>(&AudioBackend::current()), nullptr);
  SDL_Quit();
}

}  // namespace
}  // namespace varnok
