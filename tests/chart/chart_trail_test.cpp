#include "chart/chart_trail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vaporin::chart {
namespace {

MarkedState At(double db, double x, bool warning = false) {
  MarkedState m;
  m.db = db;
  m.x = x;
  m.noSolution = warning;
  return m;
}

const ChartFrame kFrame(1000, 700, kDefaultRange);

TEST(TrailMarks, StatesOnTheSameSpotShareOneMark) {
  StateHistory history;
  history.Add(At(20.0, 0.010));
  history.Add(At(30.0, 0.015));
  history.Add(At(20.0, 0.010, true));  // the same as 1
  history.Add(At(20.01, 0.01001));      // a hair's breadth away
  history.Add(At(25.0, 0.010));         // current: not in the trail
  const auto marks = TrailMarks(history, kFrame, 6);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].numbers, (std::vector<int>{1, 3, 4}));
  EXPECT_TRUE(marks[0].warning);
  EXPECT_EQ(marks[1].numbers, (std::vector<int>{2}));
  EXPECT_FALSE(marks[1].warning);
  EXPECT_FALSE(marks[0].outside);
}

// A state beyond the range is marked where the line from the plot's centre
// to it leaves the plot, pointing its way.
TEST(TrailMarks, AStateOutsideTheRangeStandsOnTheEdge) {
  const PixelRect& plot = kFrame.Plot();
  struct Case {
    ChartPoint p;
    double px, py;  // where the mark must stand; NaN: anywhere on that edge
    double towardsX, towardsY;
  };
  const double centreY = plot.top + plot.height / 2;
  const double centreX = plot.left + plot.width / 2;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {{80.0, 0.015}, plot.right(), centreY, 1, 0},   // hotter, level with the centre
      {{20.0, 0.080}, centreX, plot.top, 0, -1},      // far wetter, above the centre
      {{-50.0, 0.015}, plot.left, centreY, -1, 0},    // colder
      {{90.0, 0.100}, nan, nan, 0, 0},                // up and right: a corner's edge
  };
  for (const Case& c : cases) {
    StateHistory history;
    history.Add(At(c.p.db, c.p.x));
    history.Add(At(20.0, 0.01));
    const auto marks = TrailMarks(history, kFrame, 6);
    ASSERT_EQ(marks.size(), 1u);
    const TrailMark& m = marks[0];
    EXPECT_TRUE(m.outside);
    const bool onEdge = std::abs(m.at.px - plot.left) < 1e-9 ||
                        std::abs(m.at.px - plot.right()) < 1e-9 ||
                        std::abs(m.at.py - plot.top) < 1e-9 ||
                        std::abs(m.at.py - plot.bottom()) < 1e-9;
    EXPECT_TRUE(onEdge) << c.p.db;
    EXPECT_TRUE(plot.Contains(m.at)) << c.p.db;
    EXPECT_NEAR(std::hypot(m.towardsX, m.towardsY), 1.0, 1e-12);
    if (!std::isnan(c.px)) {
      EXPECT_NEAR(m.at.px, c.px, 1e-9) << c.p.db;
      EXPECT_NEAR(m.at.py, c.py, 1e-9) << c.p.db;
      EXPECT_NEAR(m.towardsX, c.towardsX, 1e-12);
      EXPECT_NEAR(m.towardsY, c.towardsY, 1e-12);
    } else {
      EXPECT_GT(m.towardsX, 0);
      EXPECT_LT(m.towardsY, 0);
    }
  }
  // A state with no finite place has no mark.
  StateHistory history;
  history.Add(At(std::numeric_limits<double>::infinity(), 0.01));
  history.Add(At(20.0, 0.01));
  EXPECT_TRUE(TrailMarks(history, kFrame, 6).empty());
}

}  // namespace
}  // namespace vaporin::chart
