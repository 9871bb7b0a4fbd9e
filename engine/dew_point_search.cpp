// The dew point's fast search: the plain search's path (dew_point.cpp), with
// only those of its steps evaluated whose outcome a proven bound leaves open.
//
// Why it may skip a step. The computed saturation humidity h(t) of a double
// t depends on t only through the saturation exponent s(t), a double
// (saturation_exponent.h): h(t) = G(s(t)), where G(s) rounds 10^s atm to a
// pressure in mmHg and that pressure to a humidity. G is monotone in s:
// every step after the power is a rounding of a monotone expression, and for
// two doubles s1 < s2 <= -2^-7 (so that s2 - s1 >= 2^-59) 10^s2 / 10^s1 - 1 >=
// 2^-57.8 exceeds twice the error of the library's exp10l (within 2^-59 of
// 10^s, the bound the engine's confirmed powers rest on, power_of_ten.h), so
// exp10l(s1) < exp10l(s2). Hence, with
//   s*  = the first double s with G(s) >= X, and
//   s** = the last double s with G(s) <= X (s** < s* when no s gives X),
// h(t) < X exactly when s(t) < s*, and h(t) == X exactly when s* <= s(t) <= s**,
// wherever s(t) <= -2^-7. Above that only temperatures beyond the crossing
// lie when s** <= -2^-6 (a condition of this search): there s(t) - s** >= 2^-7,
// 10^s(t) exceeds 10^(s** + ulp) by over 1 %, so G(s(t)) >= G(s** + ulp) > X.
// Where the saturation pressure is 0 (no exponent, below about -208 degC),
// h = 0 < X.
//
// The bound. Let S(t) be the exponent in exact arithmetic from the same
// double t and the same constants. With u = 2^-53, each rounded term of the
// engine's exponent differs from its exact value by at most (T = K + t):
//   T, rounded once:                       1.01 u T
//   a = A t / T (two extended roundings
//     and one to double, T's error):       2.1 u |a|
//   T / K, then B ln(T/K) / ln 10 (the
//     ratio's rounding times B / ln 10 =
//     2.18, the logarithm within 2^-60):   2.1 u 2.18 + 2.3 u |c|
//   d = D (1 - 10^y), y = -Cy t / K:       D 10^y (2.6 u |y| + 0.01 u) + 1.1 u |d|
//   e = E (10^z - 1), z = Cz t / T:        E 10^z (4.9 u |z| + 0.01 u) + 1.1 u |e|
//   the three extended sums and the
//     rounding of s to double:             0.01 u M + u |s|,
// with M = |a| + |c| + D (10^y + 1) + E (10^z + 1) + 2.22 >= |s|. Their sum is
// below (2.1 |a| + 2.3 |c| + 4.6 + D 10^y (2.6 |y| + 0.01)
// + E 10^z (4.9 |z| + 0.01) + 2.2 M) u; the bound Es(t) used below is four
// times that (computed in double from the smooth terms, whose own errors of
// a few u relative the factor covers), so |s(t) - S(t)| <= Es(t) / 4.
//
// Monotone. S rises at least 0.015 per kelvin over the bracket (A K / T^2 -
// 2.18 / T >= 0.0153 at T <= 373.15 K and larger below; the corrections' slopes
// are positive), while |Es'(t)| stays below 1e-11 per kelvin (at most about
// 1e-12, from the D 10^y term near -208 degC). So S(t) + Es(t) and S(t) -
// Es(t) both rise with t, and for a window [t1, t2]:
//   every t <= t1: s(t) <= S(t) + Es(t) <= S(t1) + Es(t1) <= s(t1) + 2 Es(t1),
//   every t >= t2: s(t) >= S(t) - Es(t) >= S(t2) - Es(t2) >= s(t2) - 2 Es(t2).
// Where s(t1) + 2 Es(t1) < s* (or t1 has no exponent, S(t1) being then below
// -307 and h below 1e-300 < X for every t <= t1) the plain bisection's
// comparison h(t) < X holds at every t <= t1, and where s(t2) - 2 Es(t2) > s**
// it fails at every t >= t2, and no t outside (t1, t2) computes to X. Only
// steps and neighbours inside the window are evaluated; at 20 degC it is
// about 600 doubles wide, about ten of the bisection's 64 steps.
#include <cmath>
#include <cstdint>

#include "engine/detail/dew_point_search.h"
#include "engine/detail/double_order.h"
#include "engine/detail/fault_status.h"
#include "engine/detail/power_of_ten.h"
#include "engine/detail/saturation_exponent.h"

namespace vaporin::detail {
namespace {

constexpr double kUnitRoundoff = 0x1p-53;
// The fast search keeps to humidities whose exponent lies at or below this
// (a pressure of 732 mmHg at 760 mmHg, a dew point near 99 degC; every dew
// point of the bracket at total pressures below 740 mmHg).
constexpr double kHighestExponent = -0x1p-6;
// G is taken as monotone at and below this exponent (above).
constexpr double kMonotoneExponent = -0x1p-7;
// Lowest humidity [kg/kg'] searched the fast way: its exponent lies far
// above that of the smallest pressure, whose humidity is below 1e-300.
constexpr double kLowestHumidity = 1e-290;
// Lowest exponent of the threshold searches: below the exponent of
// kLowestHumidity at every supported pressure.
constexpr double kLowestExponent = -300.0;
// Bound on |Es'| [1/K] (above), and the widest window [K] that it is used for.
constexpr double kBoundSlope = 1e-11;
constexpr double kWidestWindow = 1.0;

// The exponent at t as the engine computes it; minus infinity where the
// pressure is 0 (G of minus infinity is 0).
double ExponentAt(const MoistAirState& s, double t) {
  double exponent;
  return SaturationExponentAt(s, t, exponent) ? exponent : -HUGE_VAL;
}

// G: the humidity of an exponent, rounded as HumidityOfDewPoint rounds it.
double HumidityOfExponent(const MoistAirState& s, double exponent) {
  return ToDouble(HumidityFromPressure(s, s.Pressure, RoundedPressureOfExponent(s, exponent)));
}

// The exponent S(t) in double arithmetic, its slope [1/K] and the bound Es(t)
// of the engine's rounding (above).
struct SmoothExponent {
  double value;
  double slope;
  double bound;
};

SmoothExponent SmoothExponentAt(const MoistAirState& s, double t) {
  constexpr double kLogOfTen = 2.302585092994046;
  constexpr double A = static_cast<double>(kLeadingCoefficient);
  constexpr double B = static_cast<double>(kLogarithmicCoefficient) / kLogOfTen;
  constexpr double Cy = -static_cast<double>(kFirstExponentCoefficient);
  constexpr double D = static_cast<double>(kFirstCorrectionCoefficient);
  constexpr double Cz = static_cast<double>(kSecondExponentCoefficient);
  constexpr double E = static_cast<double>(kSecondCorrectionCoefficient);
  constexpr double F = -static_cast<double>(kExponentOffset);
  const double K = s.KelvinOffset;
  const double T = K + t;
  const double a = A * t / T;
  const double c = -B * std::log1p(t / K);
  const double y = -Cy * t / K;
  const double z = Cz * t / T;
  const double py = ApproximatePowerOfTenInDouble(y);
  const double pz = ApproximatePowerOfTenInDouble(z);
  const double d = D * (1.0 - py);
  const double e = E * (pz - 1.0);
  const double slope =
      A * K / (T * T) - B / T + D * kLogOfTen * py * Cy / K + E * kLogOfTen * pz * Cz * K / (T * T);
  const double m = std::fabs(a) + std::fabs(c) + D * (py + 1.0) + E * (pz + 1.0) + 2.22;
  const double bound = 4.0 * kUnitRoundoff *
                       (2.1 * std::fabs(a) + 2.3 * std::fabs(c) + 4.6 +
                        D * py * (2.6 * std::fabs(y) + 0.01) +
                        E * pz * (4.9 * std::fabs(z) + 0.01) + 2.2 * m);
  return {((a + c) + d) + e - F, slope, bound};
}

// The double t in the bracket where the smooth exponent is `target`: Newton's
// steps, kept inside a bracket that bisection narrows where a step leaves it.
bool SmoothRoot(const MoistAirState& s, double target, double& t) {
  constexpr int kSteps = 60;
  double lo = kDewPointLowEnd;
  double hi = s.TempMax;
  // First guess from the leading term alone: A (1 - K / T) = target + F.
  const double A = static_cast<double>(kLeadingCoefficient);
  const double T0 = A * s.KelvinOffset / (A - (target - static_cast<double>(kExponentOffset)));
  t = T0 - s.KelvinOffset;
  if (!(t > lo && t < hi)) t = 0.5 * (lo + hi);
  for (int i = 0; i < kSteps; ++i) {
    const SmoothExponent m = SmoothExponentAt(s, t);
    const double f = m.value - target;
    if (f < 0.0) {
      lo = t;
    } else {
      hi = t;
    }
    double next = t - f / m.slope;
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    // Newton's error is about 0.02 / K times the square of the last step.
    const bool done = std::fabs(next - t) <= 1e-9;
    t = next;
    if (done) return true;
  }
  return false;
}

// The first key k in [kMin, kMax] where holds(k) is true, for a predicate
// that is false below some key and true from it on; the search starts at
// `guess` and steps away from it in doubling strides. False when the key is
// not found within [kMin, kMax].
template <class Holds>
bool FirstKeyWhere(std::int64_t guess, std::int64_t kMin, std::int64_t kMax, Holds holds,
                   std::int64_t& first) {
  if (guess < kMin || guess > kMax) return false;
  std::int64_t yes;  // holds
  std::int64_t no;   // does not
  std::int64_t stride = 1;
  if (holds(guess)) {
    yes = guess;
    for (;;) {
      if (yes - kMin < stride) return false;
      no = yes - stride;
      if (!holds(no)) break;
      yes = no;
      stride *= 2;
    }
  } else {
    no = guess;
    for (;;) {
      if (kMax - no < stride) return false;
      yes = no + stride;
      if (holds(yes)) break;
      no = yes;
      stride *= 2;
    }
  }
  while (yes - no > 1) {
    const std::int64_t mid = no + (yes - no) / 2;
    if (holds(mid)) {
      yes = mid;
    } else {
      no = mid;
    }
  }
  first = yes;
  return true;
}

// Doubles searched on each side of the crossing for an exact hit, as in the
// plain search (dew_point.cpp).
constexpr std::int64_t kExactHitReach = 32;

}  // namespace

bool FastDewPointSearch(const MoistAirState& s, double X, double& dewPoint) {
  if (!(X >= kLowestHumidity)) return false;
  // The thresholds s* and s** of the exponent, from an estimate of it: the
  // vapour pressure of X in atmospheres.
  const double limit = std::fmin(
      kHighestExponent,
      std::log10(s.Pressure / (s.StdAtmMmHg * static_cast<double>(kPressureFactor))) - 1e-6);
  const double pv = s.Pressure * X / (s.MolarMassWater / s.MolarMassAir + X);
  const double estimate = std::log10(pv / (s.StdAtmMmHg * static_cast<double>(kPressureFactor)));
  if (!(estimate < limit)) return false;
  const std::int64_t kMin = OrderOf(kLowestExponent);
  const std::int64_t kMax = OrderOf(limit);
  std::int64_t first;
  const auto humidityOf = [&s](std::int64_t k) { return HumidityOfExponent(s, DoubleOfOrder(k)); };
  if (!FirstKeyWhere(OrderOf(estimate), kMin, kMax,
                     [&](std::int64_t k) { return humidityOf(k) >= X; }, first))
    return false;
  const double sStar = DoubleOfOrder(first);
  double sStarStar = DoubleOfOrder(first - 1);  // no exponent gives X
  if (humidityOf(first) == X) {
    std::int64_t above;
    if (!FirstKeyWhere(first + 1, kMin, kMax, [&](std::int64_t k) { return humidityOf(k) > X; },
                       above))
      return false;
    sStarStar = DoubleOfOrder(above - 1);
  }
  if (!(sStarStar <= kHighestExponent && sStar <= kMonotoneExponent)) return false;

  // The window [t1, t2] around the smooth crossing, widened until its ends
  // are proven (above); a window end beyond the bracket proves nothing.
  double t;
  if (!SmoothRoot(s, sStar, t)) return false;
  const SmoothExponent m = SmoothExponentAt(s, t);
  if (!(m.slope > 0.0 && m.bound > 0.0)) return false;
  double t1 = -HUGE_VAL;
  double t2 = HUGE_VAL;
  bool proven = false;
  for (double w = 5.0 * m.bound / m.slope; !proven && w <= kWidestWindow; w *= 4.0) {
    // Es over the window: Es(t) and its slope's bound times the width.
    const Extended es = Extended(m.bound) * 1.001L + kBoundSlope * 1.01 * w;
    const double lowEnd = t - w;
    const double highEnd = t + w;
    bool lowProven = true;
    bool highProven = true;
    if (lowEnd > kDewPointLowEnd) {
      const double e1 = ExponentAt(s, lowEnd);
      lowProven = Extended(sStar) - e1 > 2.02L * es;
      t1 = lowEnd;
    } else {
      t1 = -HUGE_VAL;
    }
    if (highEnd < s.TempMax) {
      const double e2 = ExponentAt(s, highEnd);
      highProven = Extended(e2) - sStarStar > 2.02L * es;
      t2 = highEnd;
    } else {
      t2 = HUGE_VAL;
    }
    proven = lowProven && highProven;
  }
  if (!proven) return false;

  // The plain bisection's path: a step at or below t1 is below X, one at or
  // above t2 is not, one between is evaluated.
  const auto below = [&](std::int64_t k) {
    const double at = DoubleOfOrder(k);
    if (at <= t1) return true;
    if (at >= t2) return false;
    return ExponentAt(s, at) < sStar;
  };
  std::int64_t lo = OrderOf(kDewPointLowEnd);
  std::int64_t hi = OrderOf(s.TempMax);
  while (OrderDistance(lo, hi) > 1) {
    const std::int64_t mid = lo + static_cast<std::int64_t>(OrderDistance(lo, hi) / 2);
    if (below(mid)) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  const double xHi = HumidityOfExponent(s, ExponentAt(s, DoubleOfOrder(hi)));
  if (xHi == X) {
    dewPoint = DoubleOfOrder(hi);
    return true;
  }
  // The exact hits, in the plain search's order; none outside the window,
  // and none at all where no exponent gives X.
  if (sStarStar >= sStar) {
    const auto hit = [&](std::int64_t k) {
      const double at = DoubleOfOrder(k);
      if (!(at > t1 && at < t2)) return false;
      const double e = ExponentAt(s, at);
      return e >= sStar && e <= sStarStar;
    };
    const std::int64_t top = OrderOf(s.TempMax);
    for (std::int64_t d = 0; d < kExactHitReach; ++d) {
      if (hit(lo - d)) {
        dewPoint = DoubleOfOrder(lo - d);
        return true;
      }
      if (hi + d + 1 <= top && hit(hi + d + 1)) {
        dewPoint = DoubleOfOrder(hi + d + 1);
        return true;
      }
    }
  }
  const double xLo = HumidityOfExponent(s, ExponentAt(s, DoubleOfOrder(lo)));
  dewPoint = X - xLo < xHi - X ? DoubleOfOrder(lo) : DoubleOfOrder(hi);
  return true;
}

}  // namespace vaporin::detail
