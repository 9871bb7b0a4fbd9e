#include "chart/chart_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace vaporin::chart {
namespace {

// A 0...10 degC by 0...0.010 kg/kg' window keeps the numbers readable.
constexpr ChartRange kBox{0.0, 10.0, 0.0, 0.010};

struct ClipCase {
  const char* what;
  Polyline line;
  std::vector<Polyline> parts;
};

void ExpectSameParts(const std::vector<Polyline>& got, const std::vector<Polyline>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    ASSERT_EQ(got[i].size(), want[i].size()) << "part " << i;
    for (std::size_t j = 0; j < want[i].size(); ++j) {
      EXPECT_DOUBLE_EQ(got[i][j].db, want[i][j].db) << "part " << i << " point " << j;
      EXPECT_DOUBLE_EQ(got[i][j].x, want[i][j].x) << "part " << i << " point " << j;
    }
  }
}

TEST(ChartClip, CutsALineToTheRangeAndSplitsItWhereItLeaves) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<ClipCase> cases = {
      {"wholly inside", {{1, 0.001}, {5, 0.005}, {9, 0.002}}, {{{1, 0.001}, {5, 0.005}, {9, 0.002}}}},
      {"wholly outside", {{11, 0.001}, {15, 0.005}}, {}},
      {"enters from the left", {{-10, 0.005}, {5, 0.005}}, {{{0, 0.005}, {5, 0.005}}}},
      {"leaves at the top", {{5, 0.005}, {5, 0.020}}, {{{5, 0.005}, {5, 0.010}}}},
      {"crosses the whole box", {{-5, 0.005}, {15, 0.005}}, {{{0, 0.005}, {10, 0.005}}}},
      // Out through the top and back in: two parts, not one line drawn over the
      // top edge between the crossings.
      {"leaves and re-enters",
       {{2, 0.005}, {4, 0.015}, {6, 0.015}, {8, 0.005}},
       {{{2, 0.005}, {3, 0.010}}, {{7, 0.010}, {8, 0.005}}}},
      // One point above the box: the segment that leaves ends the part and the
      // next, which comes back, starts a new one.
      {"one point outside",
       {{2, 0.005}, {5, 0.015}, {8, 0.005}},
       {{{2, 0.005}, {3.5, 0.010}}, {{6.5, 0.010}, {8, 0.005}}}},
      {"a non-finite point breaks it",
       {{1, 0.001}, {2, 0.002}, {nan, 0.003}, {4, 0.004}, {5, 0.005}},
       {{{1, 0.001}, {2, 0.002}}, {{4, 0.004}, {5, 0.005}}}},
      {"a single point draws nothing", {{5, 0.005}}, {}},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectSameParts(ClippedTo(c.line, kBox), c.parts);
  }
}

TEST(ChartClip, EveryPointOfEveryPartLiesInsideTheRange) {
  // A zigzag across the box in both directions: rounding at the crossings
  // must not put a point a hair outside it.
  Polyline zigzag;
  for (int i = 0; i <= 40; ++i) zigzag.push_back({-3.0 + 0.4 * i, (i % 2) ? 0.0137 : -0.0011});
  const std::vector<Polyline> parts = ClippedTo(zigzag, kBox);
  EXPECT_GT(parts.size(), 10u);
  for (const Polyline& part : parts) {
    EXPECT_GE(part.size(), 2u);
    for (const ChartPoint& p : part) EXPECT_TRUE(kBox.Contains(p)) << p.db << " " << p.x;
  }
}

}  // namespace
}  // namespace vaporin::chart
