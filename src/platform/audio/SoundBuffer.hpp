// A mono sound being made, sample by sample, by the game's own small synthesiser: tones that
// glide and fade, filtered noise and plucked strings, mixed into one buffer at 44.1 kHz.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace varnok {

enum class Wave { sine, triangle, square, saw };

// One tone: it starts at `start` seconds, lasts `length`, glides from `from` to `to` Hz and
// fades by e every `decay` seconds (0: holds). A short attack and release keep it click-free.
struct Tone {
  double start = 0, length = 0.2;
  double from = 440, to = 0;  // to 0: no glide
  double amplitude = 0.5;
  double decay = 0;
  Wave wave = Wave::sine;
  double vibratoRate = 0, vibratoDepth = 0;  // Hz, and share of the frequency
  double attack = 0.004, release = 0.01;
};

// A burst of noise shaped the same way, kept between `low` and `high` Hz by simple filters.
struct Noise {
  double start = 0, length = 0.1;
  double amplitude = 0.5;
  double decay = 0;
  double low = 0, high = 20000;
  double tremoloRate = 0;  // Hz of an on-off swell (wings, rumbles); 0 for none
  uint32_t seed = 1;
  double attack = 0.002, release = 0.01;
};

class SoundBuffer {
 public:
  static constexpr int kRate = 44100;

  explicit SoundBuffer(double seconds = 0);

  void add(const Tone& tone);
  void add(const Noise& noise);
  // A plucked string (rope, rubber band) at `frequency`, ringing for `length` seconds.
  void pluck(double start, double length, double frequency, double amplitude, uint32_t seed = 7);
  // Scales so the loudest sample reaches `peak` (0 to 1).
  void normalize(double peak);

  double seconds() const { return static_cast<double>(samples_.size()) / kRate; }
  const std::vector<float>& samples() const { return samples_; }
  std::vector<float>& samples() { return samples_; }
  std::vector<int16_t> toPcm16() const;

 private:
  std::size_t index(double seconds) const;
  std::vector<float> samples_;
};

}  // namespace varnok
