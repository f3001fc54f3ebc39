// The synthesiser's building blocks. Phases are summed sample by sample, so glides and vibrato
// stay continuous; every piece fades in and out so no sound starts or stops with a click.
#include "platform/audio/SoundBuffer.hpp"

#include <algorithm>
#include <cmath>

namespace varnok {

namespace {

constexpr double kTurn = 6.283185307179586;  // one full turn, in radians

double waveAt(Wave wave, double phase) {  // phase in turns, 0..1
  switch (wave) {
    case Wave::sine: return std::sin(kTurn * phase);
    // Starts at 1, falls to -1 at half a turn and climbs back, so phase 0.25 gives 0.
    case Wave::triangle: return 4 * std::fabs(phase - 0.5) - 1;
    case Wave::square: return phase < 0.5 ? 0.8 : -0.8;
    case Wave::saw: return 2 * phase - 1;
  }
  return 0;
}

// Attack, release and exponential decay of a piece `length` seconds long, at time t within it.
double envelope(double t, double length, double attack, double release, double decay) {
  double e = decay > 0 ? std::exp(-t / decay) : 1;
  if (attack > 0 && t < attack) e *= t / attack;
  // The release is a straight ramp to zero at the end: with length 0.2 and release 0.01, t = 0.195
  // leaves 0.005, so half the level.
  double left = length - t;
  if (release > 0 && left < release) e *= std::max(left, 0.0) / release;
  return e;
}

// Xorshift: a state of zero would stay zero for ever, so callers replace a zero seed with 1.
uint32_t nextRandom(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

// One-pole filter coefficient for a cut-off frequency.
double onePole(double cutoff) { return 1 - std::exp(-kTurn * cutoff / SoundBuffer::kRate); }

}  // namespace

SoundBuffer::SoundBuffer(double seconds)
    : samples_(static_cast<size_t>(std::max(seconds, 0.0) * kRate), 0.0f) {}

// Seconds to a sample index, rounded down; the clamp keeps the cast within range, and negative
// times become 0.
size_t SoundBuffer::index(double seconds) const {
  return static_cast<size_t>(std::clamp(seconds, 0.0, 1e6) * kRate);
}

void SoundBuffer::add(const Tone& tone) {
  size_t first = index(tone.start);
  // A piece running past the buffer is cut off there, and one starting beyond it adds nothing; the
  // test stops the unsigned subtraction from wrapping.
  size_t count =
      std::min(index(tone.length), samples_.size() > first ? samples_.size() - first : 0);
  double phase = 0;
  double frequency = tone.from;
  // Glides and decays advance by a constant factor a sample.
  double glide = tone.to > 0 ? std::pow(tone.to / tone.from, 1.0 / (tone.length * kRate)) : 1;
  double fade = tone.decay > 0 ? std::exp(-1.0 / (tone.decay * kRate)) : 1;
  double decayed = 1;
  for (size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / kRate;
    double f = frequency;
    // Vibrato bends only this sample's copy, so the glide in `frequency` goes on undisturbed.
    if (tone.vibratoRate > 0) f *= 1 + tone.vibratoDepth * std::sin(kTurn * tone.vibratoRate * t);
    phase += f / kRate;
    // waveAt needs the phase within one turn.
    phase -= std::floor(phase);
    // The decay passed is 0 because `decayed` already carries it; passing tone.decay would apply
    // it twice.
    double e = decayed * envelope(t, tone.length, tone.attack, tone.release, 0);
    samples_[first + i] += static_cast<float>(tone.amplitude * e * waveAt(tone.wave, phase));
    frequency *= glide;
    decayed *= fade;
  }
}

void SoundBuffer::add(const Noise& noise) {
  size_t first = index(noise.start);
  size_t count =
      std::min(index(noise.length), samples_.size() > first ? samples_.size() - first : 0);
  uint32_t state = noise.seed ? noise.seed : 1;
  double lowState = 0, highState = 0;
  // The names cross over: the low-pass cuts at `high`, and the slower filter, set by `low`, tracks
  // what is subtracted below.
  double lowPass = onePole(noise.high), highPass = onePole(std::max(noise.low, 1.0));
  for (size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / kRate;
    // Maps the 32-bit value to between -1 and 1.
    double white = static_cast<double>(nextRandom(state)) / 2147483648.0 - 1;
    lowState += lowPass * (white - lowState);
    highState += highPass * (lowState - highState);
    double banded = noise.low > 0 ? lowState - highState : lowState;
    double e = envelope(t, noise.length, noise.attack, noise.release, noise.decay);
    // The swell begins silent and peaks half a period in: at 10 Hz, after 0.05 s.
    if (noise.tremoloRate > 0) e *= 0.5 - 0.5 * std::cos(kTurn * noise.tremoloRate * t);
    samples_[first + i] += static_cast<float>(noise.amplitude * e * banded);
  }
}

void SoundBuffer::pluck(double start, double length, double frequency, double amplitude,
                        uint32_t seed) {
  size_t first = index(start);
  size_t count = std::min(index(length), samples_.size() > first ? samples_.size() - first : 0);
  // The delay line holds one period in whole samples, so pitch is rounded: 440 Hz gives 100
  // samples, which sounds at 441 Hz.
  size_t period = std::max<size_t>(2, static_cast<size_t>(kRate / frequency));
  std::vector<double> line(period);
  uint32_t state = seed ? seed : 1;
  for (double& v : line) v = static_cast<double>(nextRandom(state)) / 2147483648.0 - 1;
  for (size_t i = 0; i < count; ++i) {
    size_t at = i % period;
    double out = line[at];
    // Each pass averages a sample with its neighbour, so high partials die first and the string
    // mellows as it rings; 0.996 drains the rest slowly.
    line[at] = 0.996 * 0.5 * (line[at] + line[(at + 1) % period]);
    double e = envelope(static_cast<double>(i) / kRate, length, 0.001, 0.02, 0);
    samples_[first + i] += static_cast<float>(amplitude * e * out);
  }
}

void SoundBuffer::normalize(double peak) {
  float loudest = 0;
  for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
  // A silent or empty buffer stays as it is, avoiding a division by zero.
  if (loudest <= 0) return;
  auto scale = static_cast<float>(peak / loudest);
  for (float& s : samples_) s *= scale;
}

// Mixed pieces can add up past full scale; such samples are clipped here, and 0.5 becomes 16384.
std::vector<int16_t> SoundBuffer::toPcm16() const {
  std::vector<int16_t> out(samples_.size());
  for (size_t i = 0; i < samples_.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(samples_[i], -1.0f, 1.0f) * 32767));
  return out;
}

}  // namespace varnok
