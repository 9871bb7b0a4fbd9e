#include "engine/wet_bulb.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/arithmetic_error.h"
#include "engine/detail/wet_bulb_scan_trial.h"
#include "engine/detail/wet_bulb_trace.h"
#include "engine/moist_air.h"
#include "tests/engine/engine_test_support.h"
#include "tests/engine/plain_reference.h"

namespace vaporin {
namespace {

using test::Initialized;

// Absolute humidity at t and RH [%], the saturation pressure times RH times
// 0.01 passed on as a double.
double HumidityAt(const MoistAirState& s, double t, double rh) {
  return static_cast<double>(HumidityFromPressure(
      s, s.Pressure, static_cast<double>(SaturationPressure(s, t) * rh * 0.01)));
}

// The plain false-position iteration with no ending but its residual test,
// on the engine's balance or on another evaluation of it. `limit` only keeps
// a broken case from hanging the test.
using Balance = Extended (*)(const MoistAirState&, double, double);
double PlainWetBulb(const MoistAirState& s, double t, double X, long limit, bool& ended,
                    Balance balance = DryBulbFromWetBulb) {
  double lo = static_cast<double>(Extended(s.TempMin) - (Extended(s.TempMax) - s.TempMin));
  double fLo = static_cast<double>(balance(s, lo, X));
  double hi = t;
  double fHi = static_cast<double>(balance(s, t, X));
  const double tol = static_cast<double>(s.WetBulbTolerance * 0.05L);
  for (long step = 0; step < limit; ++step) {
    const double w = static_cast<double>(
        ((Extended(hi) - lo) * (Extended(t) - fLo)) / (Extended(fHi) - fLo) + lo);
    const double fw = static_cast<double>(balance(s, w, X));
    const bool last = Extended(t) - tol < fw && fw < Extended(t) + tol;
    if (fw < t) {
      lo = w;
      fLo = fw;
    } else if (fw > t) {
      hi = w;
      fHi = fw;
    }
    if (last) {
      ended = true;
      return w;
    }
  }
  ended = false;
  return NAN;
}

struct Sequence {
  double t, X;
  std::vector<double> iterates;  // leading iterates, to 4 decimals
  long steps;
  double result;
};

// The iterates, step counts and results this calculator has always produced
// for these states (to the digits it shows), fixed as regression values.
TEST(WetBulbOf, FollowsTheFalsePositionIterates) {
  const MoistAirState s = Initialized();
  const Sequence cases[] = {
      {20, 0.0072551, {4.5706, 12.7820, 13.6735, 13.7703}, 4, 13.7703},
      {30, 0.0132972, {}, 5, 21.9936},
      // All on the ice side of the balance.
      {0, 0.002, {-4.7472, -2.9900, -2.9229}, 3, -2.9229},
      // Beyond saturation: the first iterate lies above t, so does the result.
      {20, 0.0161497, {22.9685}, 4, 21.0579},
  };
  for (const Sequence& c : cases) {
    WetBulbCourse course;
    const double result = WetBulbOfTraced(s, c.t, c.X, course);
    EXPECT_EQ(course.ending, WetBulbEnding::kConverged);
    EXPECT_EQ(course.steps, c.steps) << c.t << " " << c.X;
    ASSERT_GE(course.iterates.size(), c.iterates.size());
    for (size_t i = 0; i < c.iterates.size(); ++i)
      EXPECT_NEAR(course.iterates[i], c.iterates[i], 5e-5)
          << c.t << " " << c.X << " step " << i + 1;
    EXPECT_NEAR(result, c.result, 5e-5);
    EXPECT_EQ(result, course.iterates.back());
    EXPECT_EQ(WetBulbOf(s, c.t, c.X), result);
  }
}

// Step counts of this calculator's iteration, fixed as regression values.
TEST(WetBulbOf, StepsGrowSteeplyForHotDryAir) {
  const MoistAirState s = Initialized();
  struct Steps {
    double t;
    long dry, half;
  } table[] = {{40, 11, 6}, {60, 21, 9}, {80, 52, 16}, {90, 113, 27}, {95, 233, 50}};
  for (const Steps& row : table) {
    WetBulbCourse dry, half;
    WetBulbOfTraced(s, row.t, 0.0, dry);
    WetBulbOfTraced(s, row.t, HumidityAt(s, row.t, 50), half);
    EXPECT_EQ(dry.steps, row.dry) << row.t;
    EXPECT_EQ(half.steps, row.half) << row.t;
  }
  WetBulbCourse hottest;
  EXPECT_NEAR(WetBulbOfTraced(s, 100, 0.0, hottest), 30.8445, 5e-5);
  EXPECT_EQ(hottest.ending, WetBulbEnding::kConverged);
  EXPECT_NEAR(hottest.steps, 160400, 200);
}

TEST(WetBulbOf, SaturatedAirReturnsItsTemperatureAfterOneStep) {
  const MoistAirState s = Initialized();
  for (double t : {-60.0, -10.0, 0.0, 20.0, 100.0}) {
    WetBulbCourse course;
    EXPECT_NEAR(WetBulbOfTraced(s, t, HumidityAt(s, t, 100), course), t, 1e-12) << t;
    EXPECT_EQ(course.steps, 1) << t;
  }
}

// Wherever the plain iteration ends for air within the bounds and at or below
// saturation, the result is that iteration's to the last bit.
TEST(WetBulbOf, MatchesThePlainIterationOverTheWholeRange) {
  const MoistAirState s = Initialized();
  int compared = 0;
  for (int i = 0; i <= 640; ++i) {
    const double t = -60.0 + 0.25 * i;
    for (int j = 0; j <= 40; ++j) {
      const double X = HumidityAt(s, t, 2.5 * j);
      bool ended = false;
      const double plain = PlainWetBulb(s, t, X, 10'000'000, ended);
      ASSERT_TRUE(ended) << t << " " << X;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(WetBulbOf(s, t, X)),
                std::bit_cast<std::uint64_t>(plain))
          << "t " << t << " RH " << 2.5 * j;
      ++compared;
    }
  }
  EXPECT_EQ(compared, 641 * 41);
}

// The same iteration on the plainly written balance (the library's logarithm
// and powers, no bracketing), at random states within the bounds and at or
// below saturation: the engine's faster evaluation leaves every result bit
// as it was.
TEST(WetBulbOf, MatchesThePlainlyWrittenBalanceAtRandomStates) {
  const MoistAirState s = Initialized();
  std::mt19937_64 random(20261220);
  std::uniform_real_distribution<double> anyTemperature(-60.0, 95.0);
  std::uniform_real_distribution<double> anyRelativeHumidity(0.0, 100.0);
  int differing = 0;
  for (int i = 0; i < 40000; ++i) {
    const double t = anyTemperature(random);
    const double X = HumidityAt(s, t, anyRelativeHumidity(random));
    bool ended = false;
    const double plain = PlainWetBulb(s, t, X, 1'000'000, ended, test::PlainDryBulb);
    ASSERT_TRUE(ended) << t << " " << X;
    if (std::bit_cast<std::uint64_t>(WetBulbOf(s, t, X)) != std::bit_cast<std::uint64_t>(plain))
      ++differing;
  }
  EXPECT_EQ(differing, 0);
}

// Beyond saturation the iteration may never meet its residual test: in the
// gap of the balance at 0 degC, in cycles, or with a lower end that creeps.
TEST(WetBulbOf, GivesUpWithTheIterateOfSmallestResidual) {
  const MoistAirState s = Initialized();
  struct GiveUp {
    double t, X;
  } cases[] = {
      {-16.85, 0.00987},  // inside the gap: iterates close in on 0 degC
      {-80, 0.1},         // a 2-cycle between about -132.36 and 155.14 degC
      {-30, 0.05575},     // a 2-cycle whose iterates differ in their last bits
      {14.11, 0.05575},   // first iterate near 100.007 degC, then a creeping lower end
  };
  for (const GiveUp& c : cases) {
    WetBulbCourse course;
    const double result = WetBulbOfTraced(s, c.t, c.X, course);
    EXPECT_NE(course.ending, WetBulbEnding::kConverged) << c.t;
    EXPECT_FALSE(course.properBracket);
    EXPECT_LE(course.steps, 100) << c.t;
    double smallest = INFINITY;
    double best = NAN;
    for (size_t i = 0; i < course.iterates.size(); ++i) {
      const double residual = std::fabs(course.dryBulbs[i] - c.t);
      if (residual < smallest) {
        smallest = residual;
        best = course.iterates[i];
      }
    }
    EXPECT_EQ(result, best) << c.t;
    EXPECT_EQ(WetBulbOf(s, c.t, c.X), result);
  }
  // In the gap the iterates approach 0 degC.
  EXPECT_NEAR(WetBulbOf(s, -16.85, 0.00987), 0.0, 0.01);
}

// A dry-bulb scan at X = 0.05575 for a wet-bulb of 43.25 degC passes trials
// from -60 degC up, far beyond saturation below the dew point; none of them
// may reach the entered wet-bulb before the state it belongs to (49.905 degC).
TEST(WetBulbOf, SupersaturatedTrialsStayBelowTheWetBulbOfTheScan) {
  const MoistAirState s = Initialized();
  const double X = 0.05575, WB = 43.25;
  int n = 0;
  double t = s.TempMin;
  while (WetBulbOf(s, t, X) < WB) {
    ++n;
    t = static_cast<double>(Extended(s.TempMin) + Extended(n) * 0.005);
    ASSERT_LT(t, s.TempMax);
  }
  EXPECT_EQ(n, 21981);
  EXPECT_NEAR(t, 49.905, 1e-9);
}

// At a trial of the dry-bulb scan for X with WB beyond saturation, every way
// of giving up (and a residual met above TempMax, where the saturation
// humidity is negative) yields a value below the dew point of X; the value
// shown for such a state stays the plain iteration's.
TEST(WetBulbOf, DewPointScanTrialsBeyondSaturationStayBelowTheDewPoint) {
  const MoistAirState s = Initialized();
  const struct {
    double t, X;
    WetBulbEnding ending;
  } cases[] = {
      {1.45, 0.142842, WetBulbEnding::kStepBound},
      {-60, 0.142842, WetBulbEnding::kCycle},
      {0.005, 0.25, WetBulbEnding::kBelowAbsoluteZero},
      {-60, 0.25, WetBulbEnding::kRootAboveBound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "t " << c.t << " X " << c.X);
    WetBulbCourse course;
    const double result = WetBulbOfTraced(s, c.t, c.X, course, WetBulbUse::kDewPointScanTrial);
    EXPECT_EQ(course.ending, c.ending);
    EXPECT_LT(HumidityAt(s, result, 100), c.X);
    EXPECT_EQ(WetBulbOfDewPointScanTrial(s, c.t, c.X), result);
  }
  // The value shown: a root of the balance near 596.93 degC.
  EXPECT_NEAR(WetBulbOf(s, -60, 0.25), 596.9297, 5e-5);
}

TEST(WetBulbOf, FaultsAreErrors) {
  const MoistAirState s = Initialized();
  struct Fault {
    double t, X;
    const char* message;
  } cases[] = {
      // t at the lower bracket end: hi = lo and f_hi = f_lo, 0/0.
      {-220, 0.0, "Invalid floating point operation"},
      {-220, 0.01, "Invalid floating point operation"},
      // A NaN dry-bulb residual is an error, never a reason to go on.
      {20, NAN, "Invalid floating point operation"},
      {NAN, 0.01, "Invalid floating point operation"},
      // f_hi, about 2e308, does not fit a double.
      {1e308, 2, "Floating point overflow"},
  };
  for (const Fault& c : cases)
    EXPECT_EQ(test::ArithmeticErrorOf([&] { WetBulbOf(s, c.t, c.X); }), c.message)
        << c.t << " " << c.X;
}

}  // namespace
}  // namespace vaporin
