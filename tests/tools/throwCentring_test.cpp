// Centring a scoring drag: against a made-up scoring region the drag lands in its middle in
// length, direction and time, and a drag whose timing does not matter keeps its moment.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "ThrowCentring.hpp"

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
  for (const Case& c : {Case{"at the short end", {0, 205, 2}}, Case{"at the long end, to one side", {60, 380, 2}},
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

}  // namespace
}  // namespace varnok::solve
