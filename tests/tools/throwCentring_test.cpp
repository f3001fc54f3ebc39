// Making a scoring drag forgiving: against a made-up scoring region the drag lands in its middle in
// length, direction and time, a drag whose timing does not matter keeps its moment, and the
// neighbourhood choice leaves a thin line of scoring drags for a broad patch, and a drag at the
// thrower's limit for one well past it.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "ThrowCentring.hpp"
#include "ThrowNeighbourhood.hpp"

namespace varnok::solve {
namespace {

// Scores when the drag is 200..400 px long, within 10° of straight up, and, when `window` is set,
// released 0.2..0.6 s late.
struct Region {
  bool window = false;
  bool scores(const Throw& t) const {
    const double length = std::hypot(t.dx, t.dy);
    const double degrees = std::atan2(t.dx, t.dy) * 180 / M_PI;
    const bool inTime = !window || (t.lead >= 0.2 && t.lead <= 0.6);
    return length >= 200 && length <= 400 && std::fabs(degrees) <= 10 && inTime;
  }
  ScoresTest test() const {
    return [this](const std::vector<Throw>& drags) {
      std::vector<bool> out;
      for (const Throw& t : drags) out.push_back(scores(t));
      return out;
    };
  }
};

TEST(ThrowCentring, ADragAtTheEdgeOfItsRegionMovesToTheMiddle) {
  struct Case {
    const char* name;
    Throw found;
  };
  const Region region;
  for (const Case& c :
       {Case{"at the short end", {0, 205, 2}}, Case{"at the long end, to one side", {60, 380, 2}},
        Case{"at the left edge", {-50, 290, 2}}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(region.scores(c.found));
    const Throw t = ThrowCentring(region.test()).centred(c.found);
    EXPECT_NEAR(std::hypot(t.dx, t.dy), 300, 12);
    EXPECT_NEAR(std::atan2(t.dx, t.dy) * 180 / M_PI, 0, 2.5);
    EXPECT_EQ(t.lead, 0) << "a still target keeps the drag's moment";
  }
}

TEST(ThrowCentring, AMovingTargetGetsTheMiddleOfItsWindow) {
  Region region;
  region.window = true;
  Throw found{0, 300, 2, 0.1, 0.25};
  const Throw t = ThrowCentring(region.test()).centred(found);
  EXPECT_NEAR(t.lead, 0.4, 0.04);
}

ScoresTest regionTest(bool (*scores)(const Throw&)) {
  return [scores](const std::vector<Throw>& drags) {
    std::vector<bool> out;
    for (const Throw& t : drags) out.push_back(scores(t));
    return out;
  };
}

TEST(ThrowNeighbourhood, TheDragMovesWhereMostDragsAboutItScore) {
  // A thin upright line of scoring drags through the one found, and a broad patch beside it.
  const ScoresTest lineAndPatch = regionTest([](const Throw& t) {
    return (std::abs(t.dx) <= 5 && t.dy >= 200 && t.dy <= 400) ||
           (t.dx >= 50 && t.dx <= 170 && t.dy >= 240 && t.dy <= 360);
  });
  const Throw found{0, 300, 2, 0.1, 0.3};
  const Throw t = ThrowNeighbourhood(lineAndPatch).widest(found);
  EXPECT_GE(t.dx, 60);
  EXPECT_NEAR(t.dy, 300, 20);
  EXPECT_EQ(t.lead, found.lead) << "the drag's moment stays";

  // Every drag from 950 px up throws as hard as the limit: the pick goes well past it.
  const ScoresTest pastTheLimit =
      regionTest([](const Throw& t) { return t.dy >= 950 && std::abs(t.dx) <= 60; });
  const Throw strong = ThrowNeighbourhood(pastTheLimit).widest(Throw{0, 960, 2});
  EXPECT_GE(strong.dy, 1040);
  EXPECT_EQ(strong.dx, 0);
}

TEST(ThrowNeighbourhood, DragsOffTheGridCountAsMisses) {
  ThrowNeighbourhood around(regionTest([](const Throw&) { return true; }));
  const std::vector<bool> all(11 * 11, true);
  EXPECT_GT(around.shareAround(all, 5, 5), around.shareAround(all, 0, 0));
  EXPECT_LE(around.shareAround(all, 5, 5), 1.0);
  EXPECT_EQ(around.shareAround(std::vector<bool>(11 * 11, false), 5, 5), 0.0);
}

}  // namespace
}  // namespace varnok::solve
