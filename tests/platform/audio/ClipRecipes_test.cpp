// The synthesised clips: one for every clip of the sound player's table and the tune, each
// clean at its edges and within full scale, no two alike, and the tune looping without a seam.
#include "platform/audio/ClipRecipes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio/MusicTune.hpp"
#include "platform/audio/WavFile.hpp"
#include "sound/soundsEngine.hpp"

namespace varnok {
namespace {

// Clips are synthesised in memory and judged as numbers: length, peak, edge samples and spectrum,
// and for one clip the bytes of its WAV form. bandShares() turns a clip into ten shares that add
// up to one, so that clips can be compared whatever their loudness. The names come from the sound
// player's table with the tune added last, and the other tests build on that list or on the tune
// itself.
constexpr int kBands = 10;

// Share of the clip's energy in octave bands from 40 Hz up, from a plain DFT of its loudest part.
std::array<double, kBands> bandShares(const SoundBuffer& b) {
  const auto& s = b.samples();
  size_t size = 2048;
  size_t loudest = 0;
  double best = -1;
  for (size_t start = 0; start + size <= s.size() || start == 0; start += size / 2) {
    double energy = 0;
    for (size_t i = start; i < std::min(s.size(), start + size); ++i) energy += s[i] * s[i];
    if (energy > best) best = energy, loudest = start;
    if (start + size >= s.size()) break;
  }
  std::array<double, kBands> bands{};
  double total = 0;
  for (size_t k = 1; k < size / 2; k += 2) {
    std::complex<double> sum = 0;
    for (size_t i = 0; i < size && loudest + i < s.size(); ++i)
      sum += static_cast<double>(s[loudest + i]) *
             std::polar(1.0, -2 * kPi * static_cast<double>(k * i) / static_cast<double>(size));
    double hz = static_cast<double>(k) * SoundBuffer::kRate / static_cast<double>(size);
    int band = std::clamp(static_cast<int>(std::log2(hz / 40)), 0, kBands - 1);
    bands[static_cast<size_t>(band)] += std::norm(sum);
    total += std::norm(sum);
  }
  for (double& v : bands) v /= total;
  return bands;
}

TEST(SynthesizedClips, EveryClipOfTheTableAndTheTuneIsMadeCleanly) {
  std::vector<std::string> wanted;
  for (const AudioClip& clip : soundsEngine::defaultClips()) wanted.push_back(clip.name);
  ASSERT_EQ(wanted.size(), 22u);
  wanted.push_back("music");
  EXPECT_EQ(synthesizedClipNames(), wanted);
  for (const std::string& name : wanted) {
    SoundBuffer b = synthesizeClip(name);
    ASSERT_GT(b.seconds(), 0.03) << name;
    float peak = 0;
    for (float s : b.samples()) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, 0.81f) << name;
    EXPECT_GT(peak, 0.3f) << name;
    // No click at either end: the first and last samples are near silence.
    EXPECT_LT(std::fabs(b.samples().front()), 0.02f) << name;
    EXPECT_LT(std::fabs(b.samples().back()), 0.05f) << name;
  }
  // An unknown name yields an empty buffer, not an error.
  EXPECT_EQ(synthesizeClip("no-such-clip").seconds(), 0);
}

TEST(SynthesizedClips, NoTwoClipsSoundAlike) {
  const auto& names = synthesizedClipNames();
  std::vector<std::array<double, kBands>> spectra;
  std::vector<double> lengths;
  for (const std::string& name : names) {
    SoundBuffer b = synthesizeClip(name);
    spectra.push_back(bandShares(b));
    lengths.push_back(b.seconds());
  }
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j) {
      double distance = 0;
      for (int k = 0; k < kBands; ++k)
        distance +=
            std::fabs(spectra[i][static_cast<size_t>(k)] - spectra[j][static_cast<size_t>(k)]);
      double lengthRatio = std::max(lengths[i], lengths[j]) / std::min(lengths[i], lengths[j]);
      EXPECT_TRUE(distance > 0.3 || lengthRatio > 1.25)
          << names[i] << " and " << names[j] << ": spectra differ by " << distance
          << ", lengths by " << lengthRatio;
    }
}

TEST(SynthesizedClips, TheTuneLoopsWithoutASeamOrASilence) {
  SoundBuffer tune = synthesizeTune();
  EXPECT_NEAR(tune.seconds(), kTuneSeconds, 1e-3);
  const auto& s = tune.samples();
  EXPECT_LT(std::fabs(s.back() - s.front()), 0.05f);
  size_t half = SoundBuffer::kRate / 2;
  for (size_t start = 0; start + half <= s.size(); start += half) {
    double energy = 0;
    for (size_t i = start; i < start + half; ++i) energy += s[i] * s[i];
    EXPECT_GT(std::sqrt(energy / static_cast<double>(half)), 0.02)
        << "quiet half second at " << start;
  }
}

TEST(SynthesizedClips, AWavFileHoldsTheHeaderAndEverySample) {
  SoundBuffer b = synthesizeClip("menu");
  std::vector<uint8_t> wav = wavFile(b);
  // A header of 44 bytes, then two bytes for each sample: 100 samples would make 244 bytes.
  ASSERT_EQ(wav.size(), 44 + 2 * b.samples().size());
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
  EXPECT_EQ(wav[22], 1);  // mono
  // The rate is stored low byte first; 44100, for instance, would be the bytes 44, AC and 00 in
  // hexadecimal.
  EXPECT_EQ(wav[24] | wav[25] << 8 | wav[26] << 16, SoundBuffer::kRate);
}

// The browser build makes the clips between frames, the tune a bar at a step: what it hears must
// be the same samples the desktop makes at once.
TEST(SynthesizedClips, MadeInStepsTheyAreTheSameClips) {
  for (const std::string& name : synthesizedClipNames()) {
    SCOPED_TRACE(name);
    ClipSynthesis steps(name);
    int count = 0;
    while (!steps.done() && count < 100) {
      steps.step();
      ++count;
    }
    ASSERT_TRUE(steps.done());
    EXPECT_EQ(count, name == "music" ? kTuneBars + 1 : 1);
    EXPECT_EQ(steps.take().samples(), synthesizeClip(name).samples());
  }
}

}  // namespace
}  // namespace varnok
