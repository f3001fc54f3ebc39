// A person's imprecision on a stored line: every noisy drag is one the thrower takes, the noise
// has the spread asked for, the timing stays within its bounds and never carries from throw to
// throw.
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "HandNoise.hpp"

namespace varnok::solve {
namespace {

std::vector<Throw> lineOf(int throws, int dx, int dy) {
  std::vector<Throw> line;
  for (int i = 0; i < throws; ++i) line.push_back({dx, dy, 2.5, 0.1, 0});
  return line;
}

TEST(HandNoise, NoisyDragsAreThrowsAndSpreadBySigmaTimesTheSquareRootOfTwo) {
  // Both ends move by σ per axis, so the drag's own error is σ·√2 per axis.
  std::mt19937 random(7);
  const std::vector<Throw> meant = lineOf(4000, 0, 400);
  const std::vector<Throw> noisy = withHandNoise(meant, NoiseModel{25}, random);
  double sumX = 0, sumSquaresX = 0;
  for (const Throw& t : noisy) {
    ASSERT_TRUE(countsAsThrow(t.dx, t.dy)) << t.dx << ", " << t.dy;
    sumX += t.dx;
    sumSquaresX += static_cast<double>(t.dx) * t.dx;
  }
  const double n = static_cast<double>(noisy.size());
  EXPECT_NEAR(sumX / n, 0, 2);
  EXPECT_NEAR(std::sqrt(sumSquaresX / n), 25 * std::sqrt(2.0), 2);
}

TEST(HandNoise, ADragTooShortToCountIsDrawnAgain) {
  // A meant drag of 110 px up with a 50 px hand often comes out under 100 px up: those are redrawn.
  std::mt19937 random(3);
  for (const Throw& t : withHandNoise(lineOf(500, 0, 110), NoiseModel{50}, random))
    EXPECT_TRUE(countsAsThrow(t.dx, t.dy)) << t.dx << ", " << t.dy;
}

TEST(HandNoise, TimingMovesWithinItsBoundsAndTheReleaseErrorDoesNotCarryOn) {
  std::mt19937 random(11);
  const std::vector<Throw> noisy = withHandNoise(lineOf(2000, 40, 300), NoiseModel{0}, random);
  // With σ = 0 the drags stay as meant.
  double release = 0;  // how much later than meant each release comes, rebuilt from the leads
  double worstRelease = 0;
  for (const Throw& t : noisy) {
    EXPECT_EQ(t.dx, 40);
    EXPECT_EQ(t.dy, 300);
    EXPECT_GE(t.seconds, 0.08 - 1e-9);
    EXPECT_LE(t.seconds, 0.12 + 1e-9);
    // A release lands `lead` after the previous release's error, plus this drag's own length
    // change.
    release = release + t.lead - (0.1 - t.seconds);
    worstRelease = std::max(worstRelease, std::fabs(release));
  }
  EXPECT_LE(worstRelease, 0.05 + 1e-9) << "the release error of one throw carried into the next";
  EXPECT_GT(worstRelease, 0.04);
}

TEST(HandNoise, TheSameSeedGivesTheSameNoise) {
  std::mt19937 a(5), b(5);
  const std::vector<Throw> meant = lineOf(20, -120, 500);
  const std::vector<Throw> first = withHandNoise(meant, NoiseModel{25}, a);
  const std::vector<Throw> second = withHandNoise(meant, NoiseModel{25}, b);
  for (size_t i = 0; i < meant.size(); ++i) {
    EXPECT_EQ(first[i].dx, second[i].dx);
    EXPECT_EQ(first[i].dy, second[i].dy);
    EXPECT_EQ(first[i].lead, second[i].lead);
  }
}

}  // namespace
}  // namespace varnok::solve
