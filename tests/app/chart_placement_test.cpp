#include "app/chart_placement.h"

#include <gtest/gtest.h>

namespace vaporin::app {
namespace {

TEST(ChartBeside, OpensNextToTheCalculatorOnWhicheverSideHasRoom) {
  const QRect screen(0, 0, 1920, 1080);
  const QSize chart(960, 660);
  const QSize minimum(580, 420);
  struct Case {
    const char* what;
    QRect calculator;
    QRect expected;
  };
  const Case cases[] = {
      {"room on the right", {100, 200, 300, 200}, {408, 200, 960, 660}},
      {"room on the left only", {1500, 100, 300, 200}, {532, 100, 960, 660}},
      {"low on the screen: moved up to fit", {100, 900, 300, 150}, {408, 420, 960, 660}},
      {"neither side has room: narrowed", {700, 0, 300, 200}, {1008, 0, 912, 660}},
      {"not even the minimum fits: against the edge", {500, 0, 1000, 200}, {0, 0, 580, 660}},
  };
  for (const Case& c : cases) {
    const QRect place = ChartBeside(c.calculator, chart, minimum, screen);
    EXPECT_EQ(place, c.expected) << c.what;
    EXPECT_TRUE(screen.contains(place)) << c.what;
  }
  // A screen lower than the chart: as high as the screen, never below the
  // minimum.
  const QRect low = ChartBeside({0, 0, 300, 200}, chart, minimum, QRect(0, 0, 1920, 500));
  EXPECT_EQ(low.height(), 500);
  EXPECT_EQ(ChartBeside({0, 0, 300, 200}, chart, minimum, QRect(0, 0, 1920, 300)).height(), 420);
}

}  // namespace
}  // namespace vaporin::app
