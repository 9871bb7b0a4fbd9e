#include "chart/chart_range.h"

#include <gtest/gtest.h>

#include <limits>

#include "chart/chart_frame.h"

namespace vaporin::chart {
namespace {

TEST(ChartRange, WidensToIncludeAHotState) {
  const ChartRange wide = WidenedToInclude(kDefaultRange, {80.0, 0.189});
  EXPECT_TRUE(wide.Contains({80.0, 0.189}));
  EXPECT_EQ(wide.dbMin, kDefaultRange.dbMin);
  EXPECT_EQ(wide.dbMax, 85.0);  // a margin, on a 5 degC step
  EXPECT_GT(wide.xMax, 0.189);
}

TEST(ChartRange, WidensNoFurtherThanTheEngineBounds) {
  struct Case {
    ChartPoint p;
    bool shown;
  } const cases[] = {
      {{-60.0, 0.0}, true},   {{100.0, 0.5}, true},
      {{25.0, 0.01}, true},   {{-60.5, 0.0}, false},
      {{100.5, 0.01}, false}, {{20.0, -0.0001}, false},
      {{95.0, 2.0}, false},   {{std::numeric_limits<double>::quiet_NaN(), 0.01}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p.db);
    const ChartRange wide = WidenedToInclude(kDefaultRange, c.p);
    EXPECT_EQ(wide.Contains(c.p), c.shown);
    EXPECT_GE(wide.dbMin, kLowestDryBulb);
    EXPECT_LE(wide.dbMax, kHighestDryBulb);
  }
  // Already inside: unchanged.
  EXPECT_EQ(WidenedToInclude(kDefaultRange, {25.0, 0.01}), kDefaultRange);
}

TEST(ChartRange, PanAndZoomStayInsideTheWidestRange) {
  const ChartRange panned = Panned(kDefaultRange, -100.0, -1.0);
  EXPECT_EQ(panned.dbMin, kLowestDryBulb);
  EXPECT_DOUBLE_EQ(panned.DbSpan(), kDefaultRange.DbSpan());
  EXPECT_EQ(panned.xMin, 0.0);

  // Zooming in about a point keeps it where it was on the plot.
  const ChartPoint centre{20.0, 0.01};
  const ChartRange in = Zoomed(kDefaultRange, 0.5, centre);
  EXPECT_DOUBLE_EQ(in.DbSpan(), 30.0);
  EXPECT_DOUBLE_EQ((centre.db - in.dbMin) / in.DbSpan(),
                   (centre.db - kDefaultRange.dbMin) / kDefaultRange.DbSpan());
  const ChartRange tiny = Zoomed(kDefaultRange, 1e-6, centre);
  EXPECT_DOUBLE_EQ(tiny.DbSpan(), kNarrowestDryBulb);
  EXPECT_DOUBLE_EQ(tiny.XSpan(), kNarrowestHumidity);
  const ChartRange huge = Zoomed(kDefaultRange, 1e6, centre);
  EXPECT_EQ(huge.dbMin, kLowestDryBulb);
  EXPECT_EQ(huge.dbMax, kHighestDryBulb);
}

TEST(ChartFrame, MapsBothWaysWithHumidityUpwards) {
  const ChartFrame frame(1200, 800, kDefaultRange);
  const PixelRect& plot = frame.Plot();
  const PixelPoint corner = frame.ToPixel({kDefaultRange.dbMin, kDefaultRange.xMin});
  EXPECT_DOUBLE_EQ(corner.px, plot.left);
  EXPECT_DOUBLE_EQ(corner.py, plot.bottom());
  const PixelPoint top = frame.ToPixel({kDefaultRange.dbMax, kDefaultRange.xMax});
  EXPECT_DOUBLE_EQ(top.px, plot.right());
  EXPECT_DOUBLE_EQ(top.py, plot.top);
  const ChartPoint back = frame.FromPixel(frame.ToPixel({25.0, 0.01}));
  EXPECT_NEAR(back.db, 25.0, 1e-12);
  EXPECT_NEAR(back.x, 0.01, 1e-15);
}

}  // namespace
}  // namespace vaporin::chart
