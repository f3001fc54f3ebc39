// Sounds asked for while the sound device is still opening: one-shots are played in the order
// asked once it is there, music still on starts, music stopped meanwhile does not, and the
// master volume set meanwhile holds on the device.
#include "platform/audio/PendingAudioBackend.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/PlayedSounds.hpp"

namespace varnok {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(PendingSound, WhatWasAskedForPlaysOnceTheDeviceIsThere) {
  PlayedSounds::get().take();
  std::unique_ptr<AudioBackend> before =
      AudioBackend::install(std::make_unique<PendingAudioBackend>());
  AudioBackend& pending = AudioBackend::current();
  pending.setMasterVolume(0);
  pending.playOnce(1, {"tap"}, 0.5f);
  pending.playOnce(2, {}, 1);  // no clip: nothing
  pending.startMusic(3, {"music"}, 0.6f);
  pending.startMusic(4, {"other"}, 1);
  pending.startMusic(4, {"tune"}, 0.8f);  // replaces the first on its source
  pending.startMusic(5, {"gone"}, 1);
  pending.stopMusic(5);
  pending.playOnce(6, {"whoosh"}, 2);
  EXPECT_TRUE(PlayedSounds::get().take().empty()) << "recorded when played, not when kept";

  auto device = std::make_unique<NullAudioBackend>();
  NullAudioBackend* heard = device.get();
  std::unique_ptr<AudioBackend> replaced = AudioBackend::install(std::move(device));
  static_cast<PendingAudioBackend&>(*replaced).handOver(AudioBackend::current());

  EXPECT_FLOAT_EQ(heard->masterVolume(), 0);
  ASSERT_EQ(heard->oneShots().size(), 2u);
  EXPECT_EQ(heard->oneShots()[0].source, 1u);
  EXPECT_EQ(heard->oneShots()[0].clip, "tap");
  EXPECT_FLOAT_EQ(heard->oneShots()[0].volume, 0.5f);
  EXPECT_EQ(heard->oneShots()[1].clip, "whoosh");
  EXPECT_FLOAT_EQ(heard->oneShots()[1].volume, 1);
  EXPECT_THAT(heard->music(), ElementsAre(Pair(3u, "music"), Pair(4u, "tune")));
  EXPECT_EQ(heard->musicStarts(), 2);
  EXPECT_THAT(PlayedSounds::get().take(), ElementsAre("tap", "whoosh"));

  static_cast<PendingAudioBackend&>(*replaced).handOver(AudioBackend::current());
  EXPECT_EQ(heard->oneShots().size(), 2u) << "handed over once only";
  AudioBackend::install(std::move(before));
  PlayedSounds::get().take();
}

TEST(PendingSound, AnOpeningThatTakesLongKeepsTheLatestOneShots) {
  PendingAudioBackend pending;
  for (int i = 0; i < 40; ++i) pending.playOnce(1, {"s" + std::to_string(i)}, 1);
  NullAudioBackend heard;
  pending.handOver(heard);
  ASSERT_EQ(heard.oneShots().size(), PendingAudioBackend::kKeptOneShots);
  EXPECT_EQ(heard.oneShots().front().clip, "s8");
  EXPECT_EQ(heard.oneShots().back().clip, "s39");
  PlayedSounds::get().take();
}

}  // namespace
}  // namespace varnok
