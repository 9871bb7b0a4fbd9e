// The fast dew-point search against the plain one, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "engine/detail/dew_point_search.h"
#include "engine/detail/saturation_exponent.h"
#include "engine/dew_point.h"
#include "engine/moist_air.h"
#include "engine/total_pressure.h"
#include "tests/engine/engine_test_support.h"

namespace vaporin {
namespace {

bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

double Ulps(double x, int n) {
  for (int i = 0; i < std::abs(n); ++i) x = std::nextafter(x, n > 0 ? HUGE_VAL : -HUGE_VAL);
  return x;
}

// The humidities a batch meets and those made to be awkward, at one pressure.
std::vector<double> HumiditiesAt(const MoistAirState& s, unsigned draw) {
  std::vector<double> xs;
  std::mt19937_64 random(draw);
  std::uniform_real_distribution<double> db(-60.0, s.TempMax);
  std::uniform_real_distribution<double> rh(0.5, 100.0);
  std::uniform_real_distribution<double> anyDewPoint(-200.0, s.TempMax);
  // DB + RH states: X from the vapour pressure RH ps.
  for (int i = 0; i < 3000; ++i) {
    const double ps = static_cast<double>(SaturationPressure(s, db(random)));
    const double pv = static_cast<double>(ps * (rh(random) / 100.0L));
    xs.push_back(static_cast<double>(HumidityFromPressure(s, s.Pressure, pv)));
  }
  // X entered as a dew point (the round trip the exact hits are for), and a
  // unit or two in the last place beside it.
  for (int i = 0; i < 1500; ++i) {
    const double x = HumidityOfDewPoint(s, anyDewPoint(random));
    for (int n : {0, -1, 1, 2}) xs.push_back(Ulps(x, n));
  }
  // Dew points at and around 0 degC, where the doubles crowd.
  for (double t : {0.0, -0.0, 1e-300, -1e-300, 1e-18, -1e-18, 3e-15, -3e-15, 1e-12, -1e-12}) {
    const double x = HumidityOfDewPoint(s, t);
    for (int n : {-1, 0, 1}) xs.push_back(Ulps(x, n));
  }
  // Near the top: the bracket's upper end and just below HumidityMax.
  for (double t : {s.TempMax, Ulps(s.TempMax, -1), Ulps(s.TempMax, -40), s.TempMax - 0.3,
                   s.TempMax - 1.0, s.TempMax - 2.0}) {
    const double x = HumidityOfDewPoint(s, t);
    for (int n : {-2, -1, 0, 1}) xs.push_back(Ulps(x, n));
  }
  for (int k = 1; k < 60; k += 3) xs.push_back(s.HumidityMax * (1.0 - std::ldexp(1.0, -k)));
  // Tiny and subnormal X, and those about the fast search's lowest one.
  for (double x : {4.9e-324, 1e-310, 2.2250738585072014e-308, 1e-300, 1e-291, 1e-290, 1.0000001e-290,
                   1e-289, 1e-250, 1e-100, 1e-30, 1e-12}) {
    for (int n : {-1, 0, 1}) xs.push_back(Ulps(x, n));
  }
  return xs;
}

// DewPointOf gives DewPointOfInFull's double for every X: DB + RH states,
// entered dew points and their neighbours, dew points at 0 degC and at the
// top, tiny and subnormal X, at the extremes of the supported pressures.
TEST(DewPointSearch, GivesThePlainSearchsDoubleForEveryHumidity) {
  for (double hPa : {400.0, 700.0, 1013.25, 1100.0}) {
    SCOPED_TRACE(hPa);
    const MoistAirState s = test::Initialized(MmHgOf(hPa, PressureUnit::kHPa));
    int differing = 0;
    for (double X : HumiditiesAt(s, static_cast<unsigned>(hPa))) {
      const double fast = DewPointOf(s, X);
      const double plain = DewPointOfInFull(s, X);
      if (!SameDouble(fast, plain)) {
        if (++differing <= 5) ADD_FAILURE() << "X " << X << ": " << fast << " vs " << plain;
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

// The fast search itself, not its fallback, answers every ordinary X: its
// proofs close for the dew points of -60 to 95 degC at every pressure whose
// boiling end lies above them.
TEST(DewPointSearch, ClosesItsBoundsForOrdinaryHumidities) {
  for (double hPa : {400.0, 1013.25, 1100.0}) {
    SCOPED_TRACE(hPa);
    const MoistAirState s = test::Initialized(MmHgOf(hPa, PressureUnit::kHPa));
    std::mt19937_64 random(static_cast<unsigned>(hPa) + 7);
    std::uniform_real_distribution<double> dewPoint(-60.0, std::fmin(95.0, s.TempMax - 1.0));
    int declined = 0;
    for (int i = 0; i < 2000; ++i) {
      const double X = HumidityOfDewPoint(s, dewPoint(random)) * (i % 2 == 0 ? 1.0 : 1.0 + 1e-9);
      double fast;
      if (!detail::FastDewPointSearch(s, X, fast)) {
        ++declined;
        continue;
      }
      ASSERT_TRUE(SameDouble(fast, detail::DewPointBySearch(s, X))) << X;
    }
    EXPECT_EQ(declined, 0);
  }
}

// The saturation exponent in extended precision with the library's
// logarithm and power: within a few 1e-19 of the exact one, a thousandth of
// the bounds it is held to.
Extended ExactExponent(const MoistAirState& s, double t) {
  const Extended T = Extended(s.KelvinOffset) + t;
  return detail::kLeadingCoefficient * t / T -
         detail::kLogarithmicCoefficient * log10l(T / s.KelvinOffset) +
         detail::kFirstCorrectionCoefficient *
             (1.0L - exp10l(detail::kFirstExponentCoefficient * t / s.KelvinOffset)) +
         detail::kSecondCorrectionCoefficient *
             (exp10l(detail::kSecondExponentCoefficient * t / T) - 1.0L) +
         detail::kExponentOffset;
}

// The figures the fast search's proof takes over the whole bracket: the
// engine's exponent and the smooth estimate within half their bounds of the
// exact exponent (the bounds are twice the worst case), the exact exponent
// rising at least 0.015 per kelvin with |S''| <= 0.07 S', and the engine's
// bound changing by less than 1e-11 per kelvin.
TEST(DewPointSearch, TheBoundsOfItsProofHoldOverTheBracket) {
  for (double hPa : {400.0, 1013.25, 1100.0}) {
    SCOPED_TRACE(hPa);
    const MoistAirState s = test::Initialized(MmHgOf(hPa, PressureUnit::kHPa));
    std::mt19937_64 random(static_cast<unsigned>(hPa) + 3);
    std::uniform_real_distribution<double> jitter(0.0, 0.01);
    int checked = 0;
    for (double t0 = detail::kDewPointLowEnd; t0 < s.TempMax; t0 += 0.01) {
      const double t = std::fmin(t0 + jitter(random), s.TempMax);
      double engine;
      if (!detail::SaturationExponentAt(s, t, engine)) continue;  // pressure 0
      ++checked;
      const Extended exact = ExactExponent(s, t);
      const detail::ExponentBounds b = detail::ExponentBoundsAt(s, t);
      ASSERT_LE(std::fabs(engine - exact), b.engineBound / 2) << t;
      ASSERT_LE(std::fabs(b.estimate - exact), b.estimateBound / 2) << t;
      // Slope and curvature by central differences of the exact exponent
      // (steps of 1e-3 K: their own error is far below the margins).
      constexpr double h = 1e-3;
      const Extended up = ExactExponent(s, t + h);
      const Extended down = ExactExponent(s, t - h);
      const Extended slope = (up - down) / (2 * h);
      const Extended curvature = (up - 2 * exact + down) / (h * h);
      ASSERT_GE(slope, 0.015L) << t;
      ASSERT_LE(std::fabs(curvature), 0.07L * slope) << t;
      ASSERT_NEAR(b.slope / slope, 1.0, 1e-6) << t;
      const double drift = (detail::ExponentBoundsAt(s, t + h).engineBound -
                            detail::ExponentBoundsAt(s, t - h).engineBound) / (2 * h);
      ASSERT_LE(std::fabs(drift), 1e-11) << t;
    }
    EXPECT_GT(checked, 25000);
  }
}

}  // namespace
}  // namespace vaporin
