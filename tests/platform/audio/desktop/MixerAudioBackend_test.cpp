// Sound through SDL2_mixer on SDL's disk driver, which writes what would be heard to a file:
// the clips play and overlap, music loops, muting silences everything, and played names are
// recorded for the state dump as the null backend records them.
#include "platform/audio/desktop/MixerAudioBackend.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/PlayedSounds.hpp"
#include "platform/base/TestSupport.hpp"

namespace varnok {
namespace {

using namespace std::chrono_literals;

// A mixer writing 16-bit stereo samples at 44.1 kHz into a file of the test's own.
class DiskSound : public ::testing::Test {
 protected:
  DiskSound() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    PlayedSounds::get().take();
  }
  ~DiskSound() override {
    backend_.reset();
    unsetenv("SDL_DISKAUDIOFILE");
  }

  MixerAudioBackend& open() {
    std::string why;
    backend_ = MixerAudioBackend::open(why);
    if (!backend_) throw std::runtime_error(why);
    return *backend_;
  }
  // Closes the device, so that everything mixed is in the file, and reads it back.
  std::vector<int16_t> heard() {
    backend_.reset();
    std::ifstream in(output_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }
  size_t writtenSamples() const {
    std::error_code ec;
    auto bytes = std::filesystem::file_size(output_, ec);
    return ec ? 0 : static_cast<size_t>(bytes / 2);
  }
  static double loudness(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    to = std::min(to, s.size());
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
  }
  // The loudest tenth of a second anywhere in the output: on a busy machine the device may
  // write a stretch of silence before the first clip reaches it.
  static double loudestTenth(const std::vector<int16_t>& s, size_t to) {
    const size_t window = 44100 * 2 / 10;
    to = std::min(to, s.size());
    double loudest = 0;
    for (size_t from = 0; from < to; from += window / 2)
      loudest = std::max(loudest, loudness(s, from, std::min(from + window, to)));
    return loudest;
  }

  platformtest::TempDir dir_;
  std::string output_ = (dir_ / "heard.raw").string();
  std::unique_ptr<MixerAudioBackend> backend_;
};

constexpr size_t kSamplesPerSecond = 44100 * 2;  // both channels

TEST_F(DiskSound, ClipsPlayAndOverlapAndTheirNamesAreRecorded) {
  MixerAudioBackend& sound = open();
  sound.playOnce(1, {"whistle"}, 1);
  std::this_thread::sleep_for(100ms);
  sound.playOnce(1, {"metal"}, 1);
  sound.playOnce(2, {"no-such-clip"}, 1);
  EXPECT_EQ(sound.playingChannels(), 2) << "the second clip does not cut off the first";
  // Both end by themselves (the disk driver keeps to real time, later on a busy machine).
  for (int i = 0; i < 200 && sound.playingChannels() > 0; ++i) std::this_thread::sleep_for(50ms);
  EXPECT_EQ(sound.playingChannels(), 0);
  EXPECT_EQ(PlayedSounds::get().take(),
            (std::vector<std::string>{"whistle", "metal", "no-such-clip"}));
  std::vector<int16_t> s = heard();
  ASSERT_GT(s.size(), kSamplesPerSecond / 2);
  EXPECT_GT(loudestTenth(s, s.size()), 1000) << "something was heard";
}

TEST_F(DiskSound, MutingSilencesMusicAndClipsAlreadyPlaying) {
  MixerAudioBackend& sound = open();
  sound.startMusic(7, {"music"}, 0.6f);
  sound.playOnce(1, {"winner"}, 1);
  std::this_thread::sleep_for(300ms);
  sound.setMasterVolume(0);
  size_t mutedAt = writtenSamples();
  sound.playOnce(1, {"valid"}, 1);
  EXPECT_EQ(PlayedSounds::get().take(), (std::vector<std::string>{"winner", "valid"}))
      << "played while muted still counts";
  EXPECT_GE(sound.playingChannels(), 2) << "muted sounds go on playing, unheard";
  // Half a second more of output, however long the device takes on a busy machine.
  for (int i = 0; i < 400 && writtenSamples() < mutedAt + kSamplesPerSecond / 2; ++i)
    std::this_thread::sleep_for(25ms);
  std::vector<int16_t> s = heard();
  ASSERT_GT(s.size(), mutedAt + kSamplesPerSecond / 2);
  EXPECT_GT(loudestTenth(s, mutedAt), 500);
  // What the device still held when the volume went down (a buffer or two) may be heard.
  EXPECT_EQ(loudness(s, mutedAt + kSamplesPerSecond / 5, s.size()), 0);
}

TEST_F(DiskSound, ASecondMusicStartReplacesTheFirstAndStopEndsIt) {
  MixerAudioBackend& sound = open();
  sound.setMasterVolume(0.25f);
  EXPECT_FLOAT_EQ(sound.masterVolume(), 0.25f);
  sound.startMusic(7, {"music"}, 1);
  sound.startMusic(7, {"music"}, 1);
  EXPECT_EQ(sound.playingChannels(), 1) << "a second start replaces the first";
  sound.stopMusic(7);
  EXPECT_EQ(sound.playingChannels(), 0);
}

}  // namespace
}  // namespace varnok
