// One short recipe per clip. Each has its own character, so a player tells them apart by ear:
// clicks, chimes, a referee's whistle, wood knocks, metal clangs, a trampoline's boing, tyres...
#include "platform/audio/ClipRecipes.hpp"

#include <functional>
#include <utility>

#include "platform/audio/MusicTune.hpp"

namespace varnok {

namespace {

using Recipe = std::function<SoundBuffer()>;

// A bell-like note: a few partials that fade at different rates.
void bell(SoundBuffer& b, double start, double frequency, double amplitude, double length) {
  // The partials stand at 1, 2.76 and 5.4 times the note, not at whole multiples, which gives the
  // ring of struck metal. The higher ones are shorter and weaker: a 880 Hz bell of length 0.35
  // adds 2428.8 Hz for 0.245 and 4752 Hz for 0.14. Designated initialisers must keep the order in
  // which Tone declares its fields, or the code does not compile.
  b.add(Tone{.start = start,
             .length = length,
             .from = frequency,
             .amplitude = amplitude,
             .decay = length * 0.35});
  b.add(Tone{.start = start,
             .length = length * 0.7,
             .from = frequency * 2.76,
             .amplitude = amplitude * 0.25,
             .decay = length * 0.15});
  b.add(Tone{.start = start,
             .length = length * 0.4,
             .from = frequency * 5.4,
             .amplitude = amplitude * 0.1,
             .decay = length * 0.08});
}

// A knock on wood: a damped low body, a short bright edge and the tap itself.
void knock(SoundBuffer& b, double start, double body, double amplitude) {
  // The body is the longest of the three layers, so a knock ends 0.14 after its start; a recipe's
  // buffer has to cover its last knock's start plus that. At a body of 620 the pitch sinks to
  // 570.4.
  b.add(Tone{.start = start,
             .length = 0.14,
             .from = body,
             .to = body * 0.92,
             .amplitude = amplitude,
             .decay = 0.03});
  b.add(Tone{.start = start,
             .length = 0.06,
             .from = body * 2.3,
             .amplitude = amplitude * 0.4,
             .decay = 0.012});
  b.add(Noise{.start = start,
              .length = 0.03,
              .amplitude = amplitude * 0.5,
              .decay = 0.006,
              .low = 800,
              .high = 5000});
}

// A brass-like note for fanfares: a square wave softened by a triangle an octave down.
void horn(SoundBuffer& b, double start, double frequency, double length, double amplitude) {
  // No decay is given here, unlike in bell() and knock(): the note is shaped by its attack and
  // release. Both layers share these values so that they swell and fade as one.
  b.add(Tone{.start = start,
             .length = length,
             .from = frequency,
             .amplitude = amplitude,
             .wave = Wave::square,
             .attack = 0.02,
             .release = 0.08});
  b.add(Tone{.start = start,
             .length = length,
             .from = frequency / 2,
             .amplitude = amplitude * 0.6,
             .wave = Wave::triangle,
             .attack = 0.02,
             .release = 0.08});
}

SoundBuffer menu() {
  SoundBuffer b(0.09);
  b.add(Tone{.length = 0.05, .from = 1900, .to = 1500, .amplitude = 0.6, .decay = 0.012});
  b.add(Noise{.length = 0.02, .amplitude = 0.4, .decay = 0.004, .low = 2000, .high = 9000});
  return b;
}

// Three bells at pitch ratios of about 1, 1.26 and 1.5 make a rising major chord. The last ends at
// 0.28 + 0.7 = 0.98, just inside the buffer of 1.0, so a longer or later note needs a longer
// buffer.
SoundBuffer level() {
  SoundBuffer b(1.0);
  bell(b, 0.0, 523.25, 0.5, 0.6);
  bell(b, 0.14, 659.25, 0.5, 0.6);
  bell(b, 0.28, 783.99, 0.6, 0.7);
  return b;
}

SoundBuffer valid() {
  SoundBuffer b(0.7);
  bell(b, 0.0, 1318.5, 0.6, 0.4);
  bell(b, 0.09, 1975.5, 0.6, 0.6);
  return b;
}

SoundBuffer invalid() {
  SoundBuffer b(0.45);
  b.add(Tone{.length = 0.18,
             .from = 233,
             .to = 207,
             .amplitude = 0.45,
             .wave = Wave::square,
             .release = 0.03});
  // Starts 0.02 after the first buzz ends at 0.18, which keeps the two apart, and it starts lower
  // and falls further.
  b.add(Tone{.start = 0.2,
             .length = 0.24,
             .from = 196,
             .to = 150,
             .amplitude = 0.45,
             .wave = Wave::square});
  return b;
}

SoundBuffer whistle() {
  SoundBuffer b(0.75);
  b.add(Tone{.length = 0.7,
             .from = 2850,
             .amplitude = 0.55,
             .vibratoRate = 32,
             .vibratoDepth = 0.05,
             .attack = 0.02,
             .release = 0.08});
  b.add(Noise{
      .length = 0.7, .amplitude = 0.2, .low = 2000, .high = 6000, .attack = 0.02, .release = 0.08});
  return b;
}

SoundBuffer win() {
  SoundBuffer b(1.4);
  const double notes[] = {523.25, 659.25, 783.99, 1046.5};
  // Notes start 0.13 apart but last 0.16, so each runs 0.03 into the next. The fourth is held for
  // 0.8, from 0.39 to 1.19.
  for (int i = 0; i < 4; ++i) horn(b, 0.13 * i, notes[i], i == 3 ? 0.8 : 0.16, 0.3);
  // Enters together with the held last note, an octave above it (2093 against 1046.5).
  bell(b, 0.39, 2093, 0.2, 0.9);
  return b;
}

SoundBuffer lose() {
  SoundBuffer b(1.5);
  const double notes[] = {392, 370, 349.2};
  for (int i = 0; i < 3; ++i)
    b.add(Tone{.start = 0.3 * i,
               .length = 0.28,
               .from = notes[i],
               .amplitude = 0.4,
               .wave = Wave::saw,
               .attack = 0.02,
               .release = 0.05});
  // Follows the three steps, which start at 0, 0.3 and 0.6, and slides down to the very end of the
  // buffer: 0.9 + 0.6 = 1.5.
  b.add(Tone{.start = 0.9,
             .length = 0.6,
             .from = 330,
             .to = 300,
             .amplitude = 0.4,
             .wave = Wave::saw,
             .vibratoRate = 6,
             .vibratoDepth = 0.02,
             .attack = 0.02,
             .release = 0.2});
  return b;
}

// One burst of noise is the crack; four knocks at uneven gaps (0.09, 0.08, 0.11) and falling
// amplitude are the pieces coming down. The last is over at 0.28 + 0.14 = 0.42.
SoundBuffer woodDestroy() {
  SoundBuffer b(0.6);
  b.add(Noise{.length = 0.35, .amplitude = 0.7, .decay = 0.08, .low = 300, .high = 4000});
  knock(b, 0.0, 180, 0.6);
  knock(b, 0.09, 260, 0.4);
  knock(b, 0.17, 210, 0.35);
  knock(b, 0.28, 300, 0.25);
  return b;
}

SoundBuffer friction() {
  SoundBuffer b(0.6);
  b.add(Noise{.length = 0.6,
              .amplitude = 0.6,
              .low = 900,
              .high = 3500,
              .tremoloRate = 11,
              .seed = 3,
              .attack = 0.05,
              .release = 0.15});
  return b;
}

SoundBuffer woodHit() {
  SoundBuffer b(0.16);
  knock(b, 0, 620, 0.7);
  return b;
}

SoundBuffer woodHit2() {
  SoundBuffer b(0.26);
  knock(b, 0, 240, 0.7);
  knock(b, 0.07, 200, 0.35);
  return b;
}

SoundBuffer ropeJump() {
  SoundBuffer b(0.6);
  b.pluck(0, 0.6, 98, 0.8);
  // Begins at 196, twice the 98 passed to the pluck, and sags to 160 beneath it.
  b.add(Tone{.length = 0.5,
             .from = 196,
             .to = 160,
             .amplitude = 0.2,
             .decay = 0.15,
             .wave = Wave::triangle});
  return b;
}

SoundBuffer rolingBall() {
  SoundBuffer b(1.0);
  b.add(Noise{.length = 1.0,
              .amplitude = 0.9,
              .low = 40,
              .high = 220,
              .tremoloRate = 7,
              .seed = 11,
              .attack = 0.1,
              .release = 0.3});
  b.add(Tone{.length = 1.0, .from = 70, .to = 60, .amplitude = 0.2, .attack = 0.1, .release = 0.3});
  return b;
}

SoundBuffer winner() {
  SoundBuffer b(2.6);
  const double melody[] = {523.25, 523.25, 523.25, 659.25, 783.99, 659.25, 783.99, 1046.5};
  const double at[] = {0, 0.15, 0.3, 0.45, 0.75, 1.05, 1.2, 1.4};
  // The closest starts are 0.15 apart, so the 0.14 notes never overlap. Only the eighth is long,
  // from 1.4 to 2.5. The two arrays and the loop bound must keep the same count.
  for (int i = 0; i < 8; ++i) horn(b, at[i], melody[i], i == 7 ? 1.1 : 0.14, 0.28);
  for (double f : {523.25, 659.25, 783.99}) bell(b, 1.4, f, 0.15, 1.1);
  return b;
}

SoundBuffer coinflic() {
  SoundBuffer b(0.5);
  // Two strikes 0.07 apart, the second sounding over the first; it ends at 0.47 of the buffer's
  // 0.5.
  for (double start : {0.0, 0.07}) {
    b.add(Tone{.start = start, .length = 0.4, .from = 2637, .amplitude = 0.4, .decay = 0.09});
    b.add(Tone{.start = start, .length = 0.35, .from = 3951, .amplitude = 0.3, .decay = 0.07});
  }
  return b;
}

SoundBuffer metal() {
  SoundBuffer b(0.9);
  // Partials without a common whole-number ratio sound like a clang, not a note. Higher ones are
  // shorter, weaker and fade sooner: the first has length 0.9, amplitude 0.35 and decay 0.3, the
  // fifth 0.5, about 0.13 and 0.06.
  const double partials[] = {523, 1347, 2211, 3185, 4402};
  for (int i = 0; i < 5; ++i)
    b.add(Tone{.length = 0.9 - 0.1 * i,
               .from = partials[i],
               .amplitude = 0.35 / (1 + 0.4 * i),
               .decay = 0.3 / (1 + i)});
  b.add(Noise{.length = 0.04, .amplitude = 0.5, .decay = 0.01, .low = 2000, .high = 9000});
  return b;
}

SoundBuffer trampolin() {
  SoundBuffer b(0.6);
  b.add(Tone{.length = 0.55,
             .from = 140,
             .to = 420,
             .amplitude = 0.6,
             .decay = 0.3,
             .vibratoRate = 14,
             .vibratoDepth = 0.04,
             .attack = 0.01});
  // Covers the same threefold rise an octave higher but in 0.3 instead of 0.55, so it races ahead
  // of the main tone.
  b.add(Tone{.length = 0.3, .from = 280, .to = 840, .amplitude = 0.15, .decay = 0.12});
  return b;
}

SoundBuffer box() {
  SoundBuffer b(0.22);
  b.add(Tone{.length = 0.2, .from = 125, .to = 95, .amplitude = 0.8, .decay = 0.05});
  b.add(Noise{.length = 0.12, .amplitude = 0.5, .decay = 0.03, .low = 150, .high = 1200});
  return b;
}

SoundBuffer introWings() {
  SoundBuffer b(1.0);
  b.add(Noise{.length = 1.0,
              .amplitude = 0.8,
              .low = 250,
              .high = 1500,
              .tremoloRate = 8,
              .seed = 5,
              .attack = 0.05,
              .release = 0.2});
  return b;
}

SoundBuffer notfy() {
  SoundBuffer b(0.6);
  bell(b, 0, 880, 0.45, 0.35);
  bell(b, 0.12, 1174.7, 0.45, 0.45);
  return b;
}

SoundBuffer pinpon() {
  SoundBuffer b(0.07);
  // The attack is far shorter than the decay of 0.01, so the tap keeps its hard edge.
  b.add(Tone{.length = 0.06, .from = 1760, .amplitude = 0.7, .decay = 0.01, .attack = 0.0005});
  b.add(Noise{.length = 0.01,
              .amplitude = 0.4,
              .decay = 0.002,
              .low = 3000,
              .high = 12000,
              .attack = 0.0005});
  return b;
}

SoundBuffer tires() {
  SoundBuffer b(0.8);
  b.add(Tone{.length = 0.8,
             .from = 1150,
             .to = 980,
             .amplitude = 0.35,
             .wave = Wave::saw,
             .vibratoRate = 23,
             .vibratoDepth = 0.03,
             .attack = 0.03,
             .release = 0.2});
  b.add(Noise{.length = 0.8,
              .amplitude = 0.5,
              .low = 1500,
              .high = 7000,
              .seed = 9,
              .attack = 0.03,
              .release = 0.2});
  return b;
}

// The single list of clips: lookup, synthesizedClipNames() and the queue of ClipMaker all come
// from it, so a new clip needs only a recipe and a row. Row order is also the background making
// order, after "menu" and "music".
const std::vector<std::pair<std::string, Recipe>>& recipes() {
  static const std::vector<std::pair<std::string, Recipe>> table{
      {"menu", menu},
      {"level", level},
      {"valid", valid},
      {"invalid", invalid},
      {"whistle", whistle},
      {"win", win},
      {"lose", lose},
      {"woodDestroy", woodDestroy},
      {"friction", friction},
      {"woodHit", woodHit},
      {"woodHit2", woodHit2},
      {"ropeJump", ropeJump},
      {"rolingBall", rolingBall},
      {"winner", winner},
      {"coinflic", coinflic},
      {"metal", metal},
      {"trampolin", trampolin},
      {"box", box},
      {"introWings", introWings},
      {"notfy", notfy},
      {"pinpon", pinpon},
      {"tires", tires},
      {"music", synthesizeTune},
  };
  return table;
}

}  // namespace

// Copied from the table once and kept for the life of the process, so callers may hold on to the
// reference.
const std::vector<std::string>& synthesizedClipNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, recipe] : recipes()) out.push_back(name);
    return out;
  }();
  return names;
}

// Names match exactly, case included, and an unknown one gives a default-constructed buffer, not
// an error.
SoundBuffer synthesizeClip(std::string_view name) {
  for (const auto& [clip, recipe] : recipes())
    if (clip == name) {
      SoundBuffer b = recipe();
      // The tune is left at the level synthesizeTune gave it; step() does not normalize it either.
      if (clip != "music") b.normalize(0.8);
      return b;
    }
  return SoundBuffer();
}

ClipSynthesis::ClipSynthesis(std::string name) : name_(std::move(name)) {
  // The tune's buffer must exist at full length beforehand, since step() adds bars into it. Other
  // clips get theirs whole from synthesizeClip().
  if (name_ == "music") clip_ = SoundBuffer(kTuneSeconds);
}

// Splits the work so that a caller can spread it out: an ordinary clip takes one call, the tune
// one call per bar and a last one to finish. Calls after that do nothing.
void ClipSynthesis::step() {
  if (done_) return;
  if (name_ != "music") {
    clip_ = synthesizeClip(name_);
    done_ = true;
  } else if (bar_ < kTuneBars) {
    addTuneBar(clip_, bar_++);
  } else {
    // Runs only once every bar is in, and done_ is set after it, so until then clip_ holds an
    // unfinished tune.
    finishTune(clip_);
    done_ = true;
  }
}

}  // namespace varnok
