// The facts the fast scans rest on, checked where they can be checked in
// full: the saturation pressure along the whole dry-bulb grid, and the
// trials that the wet-bulb skips pass over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/detail/monotone_scan.h"
#include "engine/detail/scan_grid.h"
#include "engine/detail/wet_bulb_scan_trial.h"
#include "engine/detail/wet_bulb_skip.h"
#include "engine/detail/wet_bulb_trace.h"
#include "engine/state_solver.h"
#include "engine/wet_bulb.h"
#include "tests/engine/engine_test_support.h"

namespace vaporin {
namespace {

// The bisection of the dry-bulb scans for RH with X, H or V rests on this.
TEST(ScanProofs, SaturationPressureRisesAlongTheGrid) {
  const MoistAirState s = test::Initialized();
  const detail::ScanGrid g = detail::DryBulbGrid(s);
  ASSERT_EQ(detail::EndOfGrid(g), detail::kTemperatureTrials);
  Extended before = SaturationPressure(s, g.Value(0));
  EXPECT_GT(before, 0.0L);
  for (std::int32_t n = 1; n < detail::kTemperatureTrials; ++n) {
    const Extended now = SaturationPressure(s, g.Value(n));
    // At least 1.8e-4 of itself per step: far above any rounding.
    ASSERT_GT(now, before * (1.0L + 1.5e-4L)) << "trial " << n;
    before = now;
  }
  EXPECT_LT(before, s.Pressure);
}

// The bisection of the dry-bulb scan for H with V rests on this: the volume
// of the humidity that the enthalpy gives rises strictly at every step, from
// the lowest proved enthalpy up, at the ends of the pressure range too.
TEST(ScanProofs, VolumeOfAnEnthalpyRisesAlongTheGrid) {
  for (double hPa : {400.0, 1013.25, 1100.0}) {
    const MoistAirState s = test::Initialized(hPa * 760.0 / 1013.25);
    const detail::ScanGrid g = detail::DryBulbGrid(s);
    const std::int32_t end = detail::EndOfGrid(g);
    for (double H : {-100.0, -60.0, -14.4, 0.0, 12.01, 24.0, 422.68, 1e4, 1e6, 1e300}) {
      SCOPED_TRACE(::testing::Message() << hPa << " hPa, H " << H);
      const auto volume = [&](std::int32_t n) {
        const double t = g.Value(n);
        const double X = detail::ToDouble(HumidityFromEnthalpy(s, H, t));
        return SpecificVolumeOf(s, t, X);
      };
      Extended before = volume(0);
      for (std::int32_t n = 1; n < end; ++n) {
        const Extended now = volume(n);
        ASSERT_GT(now, before) << "trial " << n;
        before = now;
      }
    }
  }
}

TEST(ScanProofs, GridEndsWhereThePlainScanEnds) {
  const MoistAirState s = test::Initialized();
  EXPECT_EQ(detail::EndOfGrid(detail::HumidityGrid(s)), detail::kHumidityTrials);
  EXPECT_EQ(detail::EndOfGrid(detail::DryBulbGrid(s)), detail::kTemperatureTrials);
}

// Every trial the skip passes over converges by its residual test to a
// wet-bulb temperature below the entered one (or, for WB with V, is hotter
// than TempMax and gives the lower bracket end); the first trial after them is
// close to the answer. Sampled: the last 200 skipped trials and every 97th.
TEST(ScanProofs, SkippedWetBulbTrialsConvergeBelowTheEnteredWetBulb) {
  const struct {
    std::int32_t pair;
    double first, second;
    // clang-format off
  } cases[] = {
      {4, 25, 17.88}, {4, 60, 55.6}, {4, -20, 0.5}, {4, 99, 99.5}, {4, 5, 3},
      {14, 50, 17.88}, {14, 80, 55.6}, {14, 99, 40}, {14, 10, 0.01},
      {45, 17.88, 0.858}, {45, 55.6, 1.1199}, {45, 17.88, 1e6}, {45, 0.5, 0.75},
      {45, -5, 1.3},  // only the hot trials, WB being below 0 degC
      // On the ice side: an entered WB at or below 0 degC, trials below it.
      {4, -20, -20.74}, {4, -0.5, -1}, {14, 60, -20.74}, {14, 80, -0.2},
      {45, -20.74, 0.7177},
      // An entered WB at or below 0 degC, trials above it on the water side,
      // skipped while the balance at 0+ clears t + tol.
      {4, 3, -1}, {4, 2, -0.5}, {4, -0.0005, -5}, {4, 0.5, 0.0}, {14, 20, -2}, {14, 60, -0.5},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "pair " << c.pair << " (" << c.first << ", " << c.second << ")");
    MoistAirState s = test::Initialized();
    const bool humidityScan = c.pair != 14;
    const detail::ScanGrid g = humidityScan ? detail::HumidityGrid(s) : detail::DryBulbGrid(s);
    if (c.pair == 4) {
      s.DB = c.first;
      s.WB = c.second;
    } else if (c.pair == 14) {
      s.RH = c.first;
      s.WB = c.second;
    } else {
      s.WB = c.first;
      s.V = c.second;
    }
    const std::int32_t last = detail::LastSkippableTrial(c.pair, s, g, detail::EndOfGrid(g));
    ASSERT_GE(last, 0);
    for (std::int32_t n = last; n >= 0; n -= (last - n < 200 ? 1 : 97)) {
      const double trial = g.Value(n);
      const double t = c.pair == 4    ? s.DB
                       : c.pair == 14 ? trial
                                      : detail::ToDouble(TemperatureFromVolume(s, s.V, trial));
      const double X =
          humidityScan ? trial : detail::ToDouble(detail::HumidityFromRelative(s, t, s.RH));
      if (t > s.TempMax) {  // the hot trials of WB with V: the lower bracket end
        ASSERT_EQ(WetBulbOfVolumeScanTrial(s, t, X), -220.0) << "trial " << n;
        continue;
      }
      WetBulbCourse course;
      const double w = WetBulbOfTraced(s, t, X, course);
      ASSERT_EQ(course.ending, WetBulbEnding::kConverged) << "trial " << n;
      ASSERT_LT(w, s.WB) << "trial " << n;
    }
  }
}

// DB with WB beyond saturation, hot air: every sampled trial of the skipped
// stretches gives a wet-bulb temperature below the entered one without a
// fault, and the trial test that ends early agrees with the plain one on
// every trial of windows around a change of the iteration's course, where
// iterates land just below and just beyond the pole of Xs, and at the
// answer (the first trial of the plain scan that meets the test, where the
// iteration gives up on an iterate beyond the pole).
TEST(ScanProofs, HumidityStretchesBeyondSaturationStayBelowTheEnteredWetBulb) {
  const struct {
    double db, wb;
    std::int32_t answer;  // the plain scan's trial
    std::int64_t leastSkipped;
    // Windows of trials checked one by one.
    std::int32_t windows[3][2];
  } cases[] = {
      {99.0, 99.5, 5989098, 2000000,  // X = 29.94549, of 2.6 million beyond saturation
       {{5207800, 5212400}, {5751200, 5752200}, {5989098 - 3000, 5989098}}},
      {99.9, 99.95, 53826142, 20000000,  // X = 269.13071, of 21.5 million
       {{32362000, 32468000}, {34999000, 35001000}, {53826142 - 3000, 53826142}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "DB " << c.db << ", WB " << c.wb);
    MoistAirState s = test::Initialized();
    s.DB = c.db;
    s.WB = c.wb;
    const detail::ScanGrid g = detail::HumidityGrid(s);
    const std::int32_t end = detail::EndOfGrid(g);
    const std::int32_t first = detail::LastSkippableTrial(4, s, g, end) + 1;
    const detail::HumidityScanStretches skipped =
        detail::SkippableHumidityStretchesBeyondSaturation(s, g, first, end);
    ASSERT_GT(skipped.size(), 10u);
    std::int32_t before = first - 1;
    std::int64_t count = 0;
    for (const detail::TrialStretch& st : skipped) {
      ASSERT_GT(st.first, before);
      ASSERT_GE(st.last, st.first);
      ASSERT_LT(st.last, c.answer);
      before = st.last;
      count += st.last - st.first + 1;
      for (std::int32_t n = st.first; n <= st.last; n += (n - st.first < 2 ? 1 : 49999)) {
        ASSERT_LT(WetBulbOf(s, s.DB, g.Value(n)), s.WB) << "trial " << n;
      }
      ASSERT_LT(WetBulbOf(s, s.DB, g.Value(st.last)), s.WB) << "trial " << st.last;
    }
    EXPECT_GT(count, c.leastSkipped);
    for (const auto& w : c.windows) {
      for (std::int32_t n = w[0]; n <= w[1]; n += (w[1] - n < 3000 ? 1 : 7)) {
        MoistAirState r = s;
        r.X = g.Value(n);
        const bool plain = detail::AtLeast(WetBulbOf(s, s.DB, r.X), s.WB);
        ASSERT_EQ(detail::HumidityScanTrialReaches(r), plain) << "trial " << n;
        ASSERT_EQ(plain, n == c.answer) << "trial " << n;
      }
    }
  }
}

// X with WB skips the trials up to WB less the residual tolerance (most of
// them below the dew point of X, where the iteration may give up) and a
// proved stretch above the dew point; none of them reaches the entered WB.
// Only a few trials around the dew point and before the answer still run.
// At the ends of the pressure range too. Sampled as above.
TEST(ScanProofs, SkippedDewPointScanTrialsStayBelowTheEnteredWetBulb) {
  const struct {
    double hPa, X, WB;
  } cases[] = {
      {1013.25, 0.00987, 17.88}, {1013.25, 0.11608, 55.6}, {1013.25, 0.05575, 43.25},
      {1013.25, 0.00046, -20.74}, {1013.25, 0.0001, 5},   {1013.25, 0.0, 30},
      {1013.25, 0.003, -0.5},     {1013.25, 0.3, 72},     {400, 0.05, 27},
      {400, 0.00987, 17.88},      {1100, 0.00987, 17.88}, {1100, 0.11608, 58},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.hPa << " hPa, X " << c.X << ", WB " << c.WB);
    const double mmHg = c.hPa * 760.0 / 1013.25;
    MoistAirState s = test::Initialized(mmHg);
    s.X = c.X;
    s.WB = c.WB;
    const detail::ScanGrid g = detail::DryBulbGrid(s);
    const std::int32_t end = detail::EndOfGrid(g);
    const std::int32_t last = detail::LastSkippableTrial(24, s, g, end);
    ASSERT_GE(last, 0);
    const detail::TrialStretch above = detail::SkippableStretchAboveDewPoint(s, g, last + 1, end);
    for (std::int32_t n = last; n >= 0; n -= (last - n < 200 ? 1 : 97)) {
      const double t = g.Value(n);
      try {
        ASSERT_LT(WetBulbOfDewPointScanTrial(s, t, s.X), s.WB) << "trial " << n;
      } catch (const ArithmeticError&) {
        // Allowed beyond saturation only.
        ASSERT_LT(detail::ToDouble(DryBulbFromWetBulb(s, t, s.X)), t) << "trial " << n;
      }
    }
    std::int32_t next = last + 1;  // the first trial after the skips
    if (above.first >= 0) {
      ASSERT_GT(above.first, last);
      ASSERT_GE(above.last, above.first);
      for (std::int32_t n = above.last; n >= above.first;
           n -= (above.last - n < 200 ? 1 : 97)) {
        WetBulbCourse course;
        const double w = WetBulbOfTraced(s, g.Value(n), s.X, course, WetBulbUse::kDewPointScanTrial);
        ASSERT_EQ(course.ending, WetBulbEnding::kConverged) << "trial " << n;
        ASSERT_LT(w, s.WB) << "trial " << n;
      }
      next = above.last + 1;
    }
    // The trials that still run: those between the two skips and those
    // after them up to the answer.
    MoistAirState solved = test::Initialized(mmHg);
    ASSERT_EQ(SolveState(solved, 24, c.X, c.WB, nullptr, SolveControl{}), SolveOutcome::kFound);
    const std::int32_t answer = static_cast<std::int32_t>(
        std::lround((solved.DB - s.TempMin) / detail::kTemperatureStep));
    const std::int32_t between = above.first >= 0 ? above.first - last - 1 : 0;
    EXPECT_LT(between + (answer - next + 1), 64) << "answer at trial " << answer;
  }
}

// X with WB at or just below the dew point of X: the stretches skipped
// below the dew point hold trials that give a wet-bulb temperature below WB
// without a fault, and a trial that ends early, proved below WB, answers
// the scan's test as the plain trial does. Sampled: every 7th trial up to
// the answer and the last 200 before it; the stretches' ends and every
// 97th trial in them.
TEST(ScanProofs, TrialsBelowTheDewPointStayBelowTheEnteredWetBulb) {
  // The shown X and WB of saturated air at DB, WB lowered by `below`.
  const struct {
    double hPa, db, below;
  } cases[] = {
      {1013.25, 40.17, 0.0}, {1013.25, 41.38, 0.01}, {1013.25, 49.18, 0.0},
      {1013.25, 56.14, 0.01}, {1013.25, 20.0, 0.01}, {1013.25, -4.41, 0.0},
      {1013.25, -20.0, 0.01}, {400, 41.38, 0.0}, {1100, 56.14, 0.01},
  };
  for (const auto& entry : cases) {
    const double mmHg = entry.hPa * 760.0 / 1013.25;
    MoistAirState saturated = test::Initialized(mmHg);
    SolveState(saturated, 1, entry.db, 100.0);
    const struct {
      double X, WB;
    } c{std::round(saturated.X * 1e5) / 1e5, std::round(saturated.WB * 1e2) / 1e2 - entry.below};
    SCOPED_TRACE(::testing::Message() << entry.hPa << " hPa, X " << c.X << ", WB " << c.WB);
    MoistAirState s = test::Initialized(mmHg);
    s.X = c.X;
    s.WB = c.WB;
    const detail::ScanGrid g = detail::DryBulbGrid(s);
    const std::int32_t end = detail::EndOfGrid(g);
    ASSERT_EQ(detail::LastSkippableTrial(24, s, g, end), -1);  // WB not above the dew point
    detail::DewPointScanBounds bounds{};
    ASSERT_TRUE(detail::DewPointScanBoundsOf(s, bounds));
    const detail::TrialStretches skipped = detail::SkippableStretchesBeyondSaturation(s, g, end);
    ASSERT_GT(skipped.count, 0);
    std::int32_t before = -1;
    for (int k = 0; k < skipped.count; ++k) {
      const detail::TrialStretch& st = skipped.items[k];
      ASSERT_GT(st.first, before);
      ASSERT_GE(st.last, st.first);
      before = st.last;
      for (std::int32_t n = st.last; n >= st.first; n -= (n == st.last ? 1 : 97)) {
        const std::int32_t at = std::max(n, st.first);
        const double t = g.Value(at);
        ASSERT_LT(detail::ToDouble(DryBulbFromWetBulb(s, t, s.X)), t) << "trial " << at;
        ASSERT_LT(WetBulbOfDewPointScanTrial(s, t, s.X), s.WB) << "trial " << at;
        if (at == st.first) break;
      }
    }
    MoistAirState solved = test::Initialized(mmHg);
    ASSERT_EQ(SolveState(solved, 24, c.X, c.WB, nullptr, SolveControl{}), SolveOutcome::kFound);
    const auto answer = static_cast<std::int32_t>(
        std::lround((solved.DB - s.TempMin) / detail::kTemperatureStep));
    ASSERT_GT(answer, before);
    for (std::int32_t n = 0; n <= answer; n += (answer - n <= 200 ? 1 : 7)) {
      const double t = g.Value(n);
      bool plain = false;
      try {
        plain = WetBulbOfDewPointScanTrial(s, t, s.X) >= s.WB;
      } catch (const ArithmeticError&) {
        continue;  // beyond saturation: the fast trial may end before the fault
      }
      ASSERT_EQ(detail::DewPointScanTrialReaches(s, t, s.X, bounds), plain) << "trial " << n;
      ASSERT_EQ(plain, n == answer) << "trial " << n;
    }
  }
}

// The bounds that the proofs below the dew point take from the physics: the
// slope of the ice side's balance at most iceSlope (where it is greatest, at
// 0 degC, and below), so that d ln ps / dt at 0 degC is within its bound,
// at the ends of the pressure range and for dry to humid air.
TEST(ScanProofs, IceSideSlopeBound) {
  for (double hPa : {400.0, 1013.25, 1100.0}) {
    const MoistAirState r = test::Initialized(hPa * 760.0 / 1013.25);
    for (double X : {0.0, 0.003, 0.05, 0.5, 2.0}) {
      SCOPED_TRACE(::testing::Message() << hPa << " hPa, X " << X);
      MoistAirState s = r;
      s.X = X;
      s.WB = 20.0;
      detail::DewPointScanBounds bounds{};
      ASSERT_TRUE(detail::DewPointScanBoundsOf(s, bounds));
      for (double w : {-200.0, -60.0, -20.0, -5.0, -1.0, -1e-3}) {
        const double h = 1e-4;  // K
        const Extended slope =
            (DryBulbFromWetBulb(s, w + h, X) - DryBulbFromWetBulb(s, w, X)) / h;
        EXPECT_LT(slope, bounds.iceSlope) << "at " << w;
      }
      // The bound is not far above the slope at 0 degC.
      const Extended atZero = (DryBulbFromWetBulb(s, 0.0, X) - DryBulbFromWetBulb(s, -1e-4, X)) / 1e-4;
      EXPECT_LT(bounds.iceSlope, atZero * 1.05L);
    }
  }
}

// Air above 0 degC that is not dry: the skips reach into the band of the
// residual tolerance, where the answer lies, so that the wet-bulb solver
// runs for a few trials only, at every pressure. The entries are the shown
// values of states at that pressure.
TEST(ScanProofs, SkipsEndNextToTheAnswer) {
  const struct {
    double db, rh;
  } states[] = {{25, 50}, {60, 80}, {30, 65}, {12, 90}, {45, 30}};
  for (double hPa : {610.0, 1013.25, 1100.0}) {
    const double mmHg = hPa * 760.0 / 1013.25;
    for (const auto& state : states) {
      MoistAirState shown = test::Initialized(mmHg);
      SolveState(shown, 1, state.db, state.rh);
      const auto round = [](double v, double scale) { return std::round(v * scale) / scale; };
      const double X = round(shown.X, 1e5);
      const double WB = round(shown.WB, 1e2);
      const double V = round(shown.V, 1e4);
      const struct {
        std::int32_t pair;
        double first, second;
      } cases[] = {{4, state.db, WB}, {14, state.rh, WB}, {24, X, WB}, {45, WB, V}};
      for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << hPa << " hPa, pair " << c.pair << " (" << c.first
                                          << ", " << c.second << ")");
        MoistAirState s = test::Initialized(mmHg);
        const bool humidityScan = c.pair == 4 || c.pair == 45;
        const detail::ScanGrid g =
            humidityScan ? detail::HumidityGrid(s) : detail::DryBulbGrid(s);
        const std::int32_t end = detail::EndOfGrid(g);
        if (c.pair == 4) s.DB = c.first, s.WB = c.second;
        if (c.pair == 14) s.RH = c.first, s.WB = c.second;
        if (c.pair == 24) s.X = c.first, s.WB = c.second;
        if (c.pair == 45) s.WB = c.first, s.V = c.second;
        std::int32_t last = detail::LastSkippableTrial(c.pair, s, g, end);
        if (c.pair == 24) last = detail::SkippableStretchAboveDewPoint(s, g, last + 1, end).last;
        MoistAirState solved = test::Initialized(mmHg);
        ASSERT_EQ(SolveState(solved, c.pair, c.first, c.second, nullptr, SolveControl{}),
                  SolveOutcome::kFound);
        const auto answer = static_cast<std::int32_t>(
            std::lround((Extended(solved.*g.member) - g.start) / g.step));
        ASSERT_LT(last, answer);
        // The first trial that still runs lies inside the residual
        // tolerance's band: f(WB, X) < t + tol there.
        const double trial = g.Value(last + 1);
        const double t = c.pair == 4    ? s.DB
                         : c.pair == 45 ? detail::ToDouble(TemperatureFromVolume(s, s.V, trial))
                                        : trial;
        const double x = c.pair == 14   ? detail::ToDouble(detail::HumidityFromRelative(s, t, s.RH))
                         : c.pair == 24 ? s.X
                                        : trial;
        EXPECT_LT(detail::ToDouble(DryBulbFromWetBulb(s, s.WB, x)), t + 0.05);
      }
    }
  }
}

// At 0 degC the balance jumps: an entered WB at or below 0 skips no trial
// above -0.001 degC whose balance at 0+ lies below t + tol (at 25 degC, every
// trial). Nor is anything skipped for X with a WB below its dew point, or
// above 99 %.
TEST(ScanProofs, NoSkipWithoutAProof) {
  MoistAirState s = test::Initialized();
  s.DB = 25;
  const detail::ScanGrid g = detail::HumidityGrid(s);
  const std::int32_t end = detail::EndOfGrid(g);
  s.WB = 0.0;
  EXPECT_EQ(detail::LastSkippableTrial(4, s, g, end), -1);
  s.WB = -5.0;
  EXPECT_EQ(detail::LastSkippableTrial(4, s, g, end), -1);
  // X with WB: a WB below the dew point of X (about 14 degC) belongs to no
  // state at or below saturation, and no trial is proved below it.
  s.X = 0.01;
  s.WB = 10.0;
  const detail::ScanGrid dryBulbs = detail::DryBulbGrid(s);
  EXPECT_EQ(detail::LastSkippableTrial(24, s, dryBulbs, detail::kTemperatureTrials), -1);
  EXPECT_EQ(detail::SkippableStretchAboveDewPoint(s, dryBulbs, 0, detail::kTemperatureTrials).first,
            -1);
  s.RH = 99.5;  // pair 14 is proved up to 99 %
  EXPECT_EQ(detail::LastSkippableTrial(14, s, detail::DryBulbGrid(s), detail::kTemperatureTrials),
            -1);
}

}  // namespace
}  // namespace vaporin
