// A light loop over C, A minor, F and G: a soft kick and hats, a walking bass, a pad and a
// bell melody. Every note ends inside the loop, so its end meets its start in silence-free time.
#include "platform/audio/MusicTune.hpp"

#include <cmath>

namespace varnok {

namespace {

constexpr double kBeat = 0.5;  // seconds at 120 beats a minute
constexpr double kBar = 4 * kBeat;

double note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

struct Chord {
  int root;          // semitones from A4
  int third, fifth;  // above the root
};

// C, A minor, F, G, twice; the melody's notes are semitones from A4, -99 a rest.
const Chord kChords[8] = {{-9, 4, 7}, {-12, 3, 7}, {-16, 4, 7}, {-14, 4, 7},
                          {-9, 4, 7}, {-12, 3, 7}, {-16, 4, 7}, {-14, 4, 7}};
const int kMelody[8][8] = {
    {3, -99, 7, 10, 12, -99, 10, 7}, {7, -99, 3, 0, 3, -99, -99, -99},
    {0, 3, 5, 7, 8, -99, 7, 5},      {2, -99, 5, 7, 10, -99, 7, -99},
    {3, 7, 10, 15, 14, -99, 12, 10}, {12, -99, 10, 7, 3, -99, 0, -99},
    {0, -99, 5, 8, 12, 10, 8, 5},    {7, -99, 5, 2, 3, -99, -99, -99},
};

void drums(SoundBuffer& b, double bar) {
  for (int beat = 0; beat < 4; ++beat) {
    double t = bar + beat * kBeat;
    if (beat % 2 == 0)
      b.add(Tone{
          .start = t, .length = 0.25, .from = 120, .to = 45, .amplitude = 0.55, .decay = 0.08});
    b.add(Noise{.start = t + kBeat / 2,
                .length = 0.06,
                .amplitude = 0.12,
                .decay = 0.015,
                .low = 6000,
                .high = 14000,
                .seed = static_cast<uint32_t>(17 + beat)});
  }
}

void bass(SoundBuffer& b, double bar, const Chord& c) {
  const int steps[4] = {0, c.fifth, 12, c.fifth};
  for (int beat = 0; beat < 4; ++beat)
    b.add(Tone{.start = bar + beat * kBeat,
               .length = kBeat * 0.9,
               .from = note(c.root - 12 + steps[beat]),
               .amplitude = 0.35,
               .decay = 0.4,
               .wave = Wave::triangle,
               .release = 0.05});
}

void pad(SoundBuffer& b, double bar, const Chord& c) {
  for (int interval : {0, c.third, c.fifth})
    b.add(Tone{.start = bar,
               .length = kBar - 0.02,
               .from = note(c.root + interval),
               .amplitude = 0.07,
               .wave = Wave::triangle,
               .vibratoRate = 5,
               .vibratoDepth = 0.003,
               .attack = 0.25,
               .release = 0.4});
}

void melody(SoundBuffer& b, double bar, const int (&line)[8]) {
  for (int step = 0; step < 8; ++step) {
    if (line[step] == -99) continue;
    double f = note(line[step]);
    double start = bar + step * kBeat / 2;
    b.add(Tone{.start = start, .length = 0.45, .from = f, .amplitude = 0.16, .decay = 0.18});
    b.add(Tone{.start = start, .length = 0.2, .from = f * 3, .amplitude = 0.03, .decay = 0.06});
  }
}

}  // namespace

void addTuneBar(SoundBuffer& b, int i) {
  double bar = i * kBar;
  drums(b, bar);
  bass(b, bar, kChords[i]);
  pad(b, bar, kChords[i]);
  melody(b, bar, kMelody[i]);
}

void finishTune(SoundBuffer& b) { b.normalize(0.55); }

SoundBuffer synthesizeTune() {
  SoundBuffer b(kTuneSeconds);
  for (int i = 0; i < kTuneBars; ++i) addTuneBar(b, i);
  finishTune(b);
  return b;
}

}  // namespace varnok
