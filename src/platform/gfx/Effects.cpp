// Pieces fly on a parabola from their birth, shrinking and fading over their life; glows and
// marks ease out over theirs. Directions come from a counter, not a clock, so the same hits make
// the same sparks.
#include "platform/gfx/Effects.hpp"

#include <algorithm>
#include <cmath>

namespace varnok {

namespace {

constexpr float kGlowSeconds = 0.3f;
constexpr float kMarkSeconds = 0.9f;
constexpr float kMarkRise = 0.9f;  // metres over its life
constexpr float kPunchSeconds = 0.18f;
constexpr float kPunchPixels = 14;

// One step of a linear congruential generator, wrapping at 32 bits. The top 24 bits over 2^24 fit
// a float exactly, so the result stays below 1.
float unit(uint32_t& seed) {
  seed = seed * 1664525U + 1013904223U;
  return static_cast<float>(seed >> 8) / 16777216.0f;
}

// Fast at first, then slowing: 0.5 gives 0.75, and the ends 0 and 1 stay put.
float easeOutQuad(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

// A birth time of -1 means no kick. The seed is not reset, so the run of random numbers carries on
// into the next scene.
void Effects::onSceneLoaded(World&, int) {
  pieces_.clear();
  glows_.clear();
  marks_.clear();
  punchBorn_ = -1;
  pull_ = {};
}

// Runs only when something is added, so finished entries can linger in the lists until then. That
// is why the reading methods check ages again, against the same lifetimes.
void Effects::forget() {
  double t = now();
  std::erase_if(pieces_, [&](const Piece& p) { return t - p.born > p.life; });
  std::erase_if(glows_, [&](const Glow& g) { return t - g.born > kGlowSeconds; });
  std::erase_if(marks_, [&](const Mark& m) { return t - m.born > kMarkSeconds; });
}

void Effects::burst(Vec3 at, Color color, int count, float speed, bool debris) {
  forget();
  for (int i = 0; i < count; ++i) {
    // Each piece takes five numbers from the seed in a fixed order; adding, dropping or swapping a
    // draw changes every later burst. `up` runs from 0.3 to 1, so pieces always start upwards.
    float a = unit(seed_) * 6.2831853f, up = 0.3f + 0.7f * unit(seed_);
    float s = speed * (0.5f + 0.7f * unit(seed_));
    // Makes the direction a unit vector: an `up` of 0.6 leaves 0.8 across. The clamp keeps
    // rounding from handing sqrt a negative number.
    float across = std::sqrt(std::max(0.0f, 1 - up * up));
    Vec3 v{std::cos(a) * across * s, up * s, std::sin(a) * across * s};
    float shade = 0.8f + 0.35f * unit(seed_);
    Color c{std::min(1.0f, color.r * shade), std::min(1.0f, color.g * shade),
            std::min(1.0f, color.b * shade), 1};
    float size = debris ? 0.12f + 0.1f * unit(seed_) : 0.08f + 0.08f * unit(seed_);
    pieces_.push_back({at, v, c, now(), debris ? 0.9f : 0.55f, size, debris ? 9.8f : 4});
  }
}

void Effects::glow(Vec3 at, float radius) {
  forget();
  glows_.push_back({at, radius, now()});
}

void Effects::mark(Vec3 at, std::string text, Color color) {
  forget();
  marks_.push_back({at, std::move(text), color, now()});
}

// A new punch replaces the one still swinging; the two do not add up.
void Effects::punch(float strength) {
  punchBorn_ = now();
  punchStrength_ = std::clamp(strength, 0.0f, 1.0f);
}

std::vector<Spark> Effects::sparks() const {
  std::vector<Spark> out;
  double t = now();
  for (const Piece& p : pieces_) {
    auto age = static_cast<float>(t - p.born);
    if (age < 0 || age > p.life) continue;
    float left = 1 - age / p.life;
    // Worked out from the birth values and the age alone, so the path does not depend on the frame
    // rate.
    Vec3 at = p.origin + p.velocity * age + Vec3{0, -0.5f * p.gravity * age * age, 0};
    Color c = p.color;
    // Fully opaque until 0.625 of the life is left, then fading evenly to nothing.
    c.a = std::min(1.0f, left * 1.6f);
    out.push_back({at, c, p.size * (0.4f + 0.6f * left)});
  }
  return out;
}

// Overlapping glows do not add up: the strongest one wins. A glow starts at 1 and has dropped to
// 0.25 halfway through its time.
float Effects::glowAt(Vec3 position) const {
  float best = 0;
  double t = now();
  for (const Glow& g : glows_) {
    auto age = static_cast<float>(t - g.born);
    if (age < 0 || age > kGlowSeconds || Vec3::distance(position, g.at) > g.radius) continue;
    best = std::max(best, 1 - easeOutQuad(age / kGlowSeconds));
  }
  return best;
}

std::vector<FloatingMark> Effects::marks() const {
  std::vector<FloatingMark> out;
  double t = now();
  for (const Mark& m : marks_) {
    auto age = static_cast<float>(t - m.born);
    if (age < 0 || age > kMarkSeconds) continue;
    float k = age / kMarkSeconds;
    // Grows from 0.6 to 0.6 + 0.4 * 1.15 = 1.06 within 0.12 s, then settles at 1.
    float pop = age < 0.12f ? 0.6f + 0.4f * easeOutQuad(age / 0.12f) * 1.15f : 1.0f;
    // Opaque for the first 0.54 s, then fading over the remaining 0.36 s.
    out.push_back({m.at + Vec3{0, kMarkRise * easeOutQuad(k), 0}, m.text, m.color,
                   k < 0.6f ? 1 : 1 - (k - 0.6f) / 0.4f, pop});
  }
  return out;
}

Vec2 Effects::kick() const {
  if (punchBorn_ < 0) return {};
  auto age = static_cast<float>(now() - punchBorn_);
  if (age < 0 || age > kPunchSeconds) return {};
  float k = age / kPunchSeconds;
  // Three half swings that die away towards the end. At full strength and k = 1/6 the sine is 1,
  // giving 14 * 5/6, about 11.7 pixels.
  float swing = std::sin(k * 3.14159265f * 3) * (1 - k) * kPunchPixels * punchStrength_;
  // The sideways part changes sign with the swing, while the vertical part is never positive.
  return {swing * 0.4f, -std::fabs(swing)};
}

// Uses the same lifetimes as the reading methods. A drag in progress does not count.
bool Effects::busy() const {
  double t = now();
  if (punchBorn_ >= 0 && t - punchBorn_ <= kPunchSeconds) return true;
  for (const Piece& p : pieces_)
    if (t - p.born <= p.life) return true;
  for (const Glow& g : glows_)
    if (t - g.born <= kGlowSeconds) return true;
  for (const Mark& m : marks_)
    if (t - m.born <= kMarkSeconds) return true;
  return false;
}

}  // namespace varnok
