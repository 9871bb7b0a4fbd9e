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
//     rounding of s to double:             0.01 u M + 1.01 u |S|,
// with M = |a| + |c| + D (10^y + 1) + E (10^z + 1) + 2.22 >= |s|. Their sum is
// below (2.1 |a| + 2.3 |c| + 4.6 + D 10^y (2.6 |y| + 0.01)
// + E 10^z (4.9 |z| + 0.01) + 1.1 (D (10^y + 1) + E (10^z + 1)) + 0.01 M
// + 1.01 |S|) u, each term at its worst and all of them added; the bound
// Es(t) used below is twice that (computed in double from the smooth terms,
// whose own errors of a few u relative the factor covers), so |s(t) - S(t)| <=
// Es(t) / 2. At 25 degC Es is 1.9e-15.
//
// The estimate. The smooth exponent S~(t) of this file (SmoothExponentAt) is
// the same expression in double arithmetic, summed in extended precision from
// the exact offset F: T (u), a (4.1 u |a|: A, the product, the quotient and
// T each rounded), c (9 u |c|: B / ln 10 rounded three times, t / K, and
// log1p within one unit in the last place, its argument's error amplified by
// at most 2.3 down to 63 K), d (D 10^y (6.9 u |y| + 16.1 u) + 3 u |d|, the
// fast power within 2^-49 = 16 u) and e (E 10^z (9.3 u |z| + 16.1 u) +
// 3 u |e|), the extended sums 0.01 u M. Ed(t) is twice their sum, so
// |S~(t) - S(t)| <= Ed(t) / 2.
//
// Monotone and smooth. S rises at least 0.015 per kelvin over the bracket
// (A K / T^2 - 2.18 / T >= 0.0153 at T <= 373.15 K and larger below; the
// corrections' slopes are positive), its slope changes by at most 0.07 of
// itself per kelvin (|S''| <= 0.07 S'), and |Es'(t)| stays below 1e-11 per
// kelvin (at most about 1e-12, from the D 10^y term near -208 degC);
// DewPointSearch.TheBoundsOfItsProofHoldOverTheBracket checks these figures
// and the two bounds. So S + Es and S - Es both rise with t, and within
// 1e-3 K of the estimate's point t0 the slope S' lies within a factor
// 1 -+ q, q = 0.0701 |t - t0| + 1e-14 (the computed slope's own rounding), of
// the computed S'(t0). For t1 < t0:
//   every t <= t1: s(t) <= S(t) + Es(t) <= S(t1) + Es(t1)
//                       <= S~(t0) + Ed(t0) - (1 - q) S'(t0) (t0 - t1) + Es(t0) + 1e-11 |t0 - t1|,
// and for t2 > t0 in the same way
//   every t >= t2: s(t) >= S~(t0) - Ed(t0) + (1 - q) S'(t0) (t2 - t0) - Es(t0) - 1e-11 |t2 - t0|
// (with 1 + q where t1 or t2 lies on the other side of t0).
// The window [t1, t2] is taken just wide enough that the first is below s*
// and the second above s**: then the plain bisection's comparison h(t) < X
// holds at every t <= t1 (also where t has no exponent: h = 0 < X), fails at
// every t >= t2, and no t outside (t1, t2) computes to X. Only the steps and
// neighbours inside the window are evaluated: for a dew point of 14 degC it
// is about 100 doubles wide, seven of the bisection's 64 steps.
#include <cmath>
#include <cstdint>
#include <limits>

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
// Bound on |Es'| [1/K] (above), and the widest half-window [K] that it and the
// bound on S'' are used for.
constexpr double kBoundSlope = 1e-11;
constexpr double kWidestWindow = 1e-3;

// The exponent at t as the engine computes it; minus infinity where the
// pressure is 0 (G of minus infinity is 0).
double ExponentAt(const MoistAirState& s, double t, LogarithmicTermMemo& memo) {
  double exponent;
  return SaturationExponentAt(s, t, exponent, memo) ? exponent : -HUGE_VAL;
}

// G: the humidity of an exponent, rounded as HumidityOfDewPoint rounds it.
double HumidityOfExponent(const MoistAirState& s, double exponent) {
  return ToDouble(HumidityFromPressure(s, s.Pressure, RoundedPressureOfExponent(s, exponent)));
}

// The exponent S~(t) (above), its slope [1/K], and the bounds Es(t) of the
// engine's rounding and Ed(t) of this evaluation's.
struct SmoothExponent {
  Extended value;
  double slope;
  double engineBound;
  double estimateBound;
};

SmoothExponent SmoothExponentAt(const MoistAirState& s, double t) {
  constexpr double kLogOfTen = 2.302585092994046;
  constexpr double A = static_cast<double>(kLeadingCoefficient);
  constexpr double B = static_cast<double>(kLogarithmicCoefficient) / kLogOfTen;
  constexpr double Cy = -static_cast<double>(kFirstExponentCoefficient);
  constexpr double D = static_cast<double>(kFirstCorrectionCoefficient);
  constexpr double Cz = static_cast<double>(kSecondExponentCoefficient);
  constexpr double E = static_cast<double>(kSecondCorrectionCoefficient);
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
  const Extended value = ((Extended(a) + c) + d + e) + kExponentOffset;
  const double absA = std::fabs(a);
  const double absC = std::fabs(c);
  const double absY = std::fabs(y);
  const double absZ = std::fabs(z);
  const double corrections = D * (py + 1.0) + E * (pz + 1.0);
  const double m = absA + absC + corrections + 2.22;
  const double engineBound =
      2.0 * kUnitRoundoff *
      (2.1 * absA + 2.3 * absC + 4.6 + D * py * (2.6 * absY + 0.01) + E * pz * (4.9 * absZ + 0.01) +
       1.1 * corrections + 0.01 * m + 1.01 * std::fabs(static_cast<double>(value)));
  const double estimateBound =
      2.0 * kUnitRoundoff *
      (4.1 * absA + 9.0 * absC + D * py * (6.9 * absY + 16.1) + E * pz * (9.3 * absZ + 16.1) +
       3.0 * corrections + 0.01 * m);
  return {value, slope, engineBound, estimateBound};
}

// A double t in the bracket within kNewtonReach of where the smooth exponent
// is `target`, and the smooth exponent there: Newton's steps, kept inside a
// bracket that bisection narrows where a step leaves it.
constexpr double kNewtonReach = 1e-7;  // K
bool SmoothRoot(const MoistAirState& s, double target, double& t, SmoothExponent& at) {
  constexpr int kSteps = 60;
  double lo = kDewPointLowEnd;
  double hi = s.TempMax;
  // First guess from the Magnus form over water, 6.112 hPa exp(17.62 t /
  // (243.12 + t)), with ln(p / 6.112 hPa) = ln(10) s + ln(1013.25 * 0.99922 /
  // 6.112): a few tenths of a kelvin off from -45 to 60 degC, so that two
  // steps reach kNewtonReach.
  const double gamma = 2.302585092994046 * target + 5.109865;
  t = 243.12 * gamma / (17.62 - gamma);
  if (!(t > lo && t < hi)) t = 0.5 * (lo + hi);
  for (int i = 0; i < kSteps; ++i) {
    at = SmoothExponentAt(s, t);
    const double f = static_cast<double>(at.value - target);
    if (f < 0.0) {
      lo = t;
    } else {
      hi = t;
    }
    const double step = f / at.slope;
    if (std::fabs(step) <= kNewtonReach) return true;
    const double next = t - step;
    t = next > lo && next < hi ? next : 0.5 * (lo + hi);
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

ExponentBounds ExponentBoundsAt(const MoistAirState& s, double t) {
  const SmoothExponent m = SmoothExponentAt(s, t);
  return {m.value, m.slope, m.engineBound, m.estimateBound};
}

bool FastDewPointSearch(const MoistAirState& s, double X, double& dewPoint) {
  if (!(X >= kLowestHumidity)) return false;
  // The thresholds s* and s** of the exponent, from an estimate of it: the
  // vapour pressure of X in atmospheres.
  // At and above 733 mmHg the total pressure lies above 10^kHighestExponent
  // atm (732.5 mmHg): only kHighestExponent limits.
  const double limit =
      s.Pressure >= 733.0
          ? kHighestExponent
          : std::fmin(kHighestExponent,
                      std::log10(s.Pressure / (s.StdAtmMmHg * static_cast<double>(kPressureFactor))) -
                          1e-6);
  const double pv = s.Pressure * X / (s.MolarMassWater / s.MolarMassAir + X);
  const double estimate = std::log10(pv / (s.StdAtmMmHg * static_cast<double>(kPressureFactor)));
  if (!(estimate < limit)) return false;
  const std::int64_t kMin = OrderOf(kLowestExponent);
  const std::int64_t kMax = OrderOf(limit);
  std::int64_t first;
  const auto humidityOf = [&s](std::int64_t k) { return HumidityOfExponent(s, DoubleOfOrder(k)); };
  // G at the last key where it reached X, which is where the search ends.
  // G at the last key where it reached X and at the last where it did not,
  // which are where the search ends: s* and the double below it.
  double xStar = 0.0;
  double xBelowStar = 0.0;
  const auto reaches = [&](std::int64_t k) {
    const double x = humidityOf(k);
    (x >= X ? xStar : xBelowStar) = x;
    return x >= X;
  };
  if (!FirstKeyWhere(OrderOf(estimate), kMin, kMax, reaches, first)) return false;
  const double sStar = DoubleOfOrder(first);
  double sStarStar = DoubleOfOrder(first - 1);  // no exponent gives X
  if (xStar == X) {
    std::int64_t above;
    if (!FirstKeyWhere(first + 1, kMin, kMax, [&](std::int64_t k) { return humidityOf(k) > X; },
                       above))
      return false;
    sStarStar = DoubleOfOrder(above - 1);
  }
  if (!(sStarStar <= kHighestExponent && sStar <= kMonotoneExponent)) return false;

  // The window [t1, t2] about the smooth crossing t0, its ends proven (above).
  double t0;
  SmoothExponent m;
  if (!SmoothRoot(s, sStar, t0, m)) return false;
  if (!(m.slope > 0.0 && m.engineBound > 0.0 && m.estimateBound > 0.0)) return false;
  // The two bounds, and a hundredth more for the roundings of the checks
  // below (a few 1e-19 beside bounds of about 5e-15).
  const Extended bounds = (Extended(m.estimateBound) + m.engineBound) * 1.01L;
  // S(t) + Es(t) at most, S(t) - Es(t) at least, from the estimate at t0:
  // over |t - t0| <= kWidestWindow the slope stays within a factor
  // 1 +- (0.0701 |t - t0| + 1e-14) of the computed one (its own rounding
  // below 1e-14), and Es changes by at most kBoundSlope |t - t0|.
  const auto reach = [&](double t, bool upper) {
    const Extended dt = Extended(t) - t0;
    const Extended spread = 0.0701L * std::fabs(dt) + 1e-14L;
    const bool steeper = (dt > 0) == upper;
    const Extended rise = dt * m.slope * (steeper ? 1.0L + spread : 1.0L - spread);
    const Extended drift = kBoundSlope * 1.01L * std::fabs(dt);
    return upper ? m.value + bounds + rise + drift : m.value - bounds + rise - drift;
  };
  // The ends where those clear s* below and s** above, a twentieth of the
  // bounds further out and rounded outward, each checked as taken.
  const double slack = static_cast<double>(0.05L * bounds / m.slope);
  double t1 = std::nextafter(
      t0 - static_cast<double>((m.value - sStar + bounds) / m.slope) - slack, -HUGE_VAL);
  double t2 = std::nextafter(
      t0 + static_cast<double>((Extended(sStarStar) - m.value + bounds) / m.slope) + slack, HUGE_VAL);
  if (!(std::fabs(t1 - t0) <= kWidestWindow && std::fabs(t2 - t0) <= kWidestWindow)) return false;
  if (!(reach(t1, true) < sStar && reach(t2, false) > sStarStar)) return false;
  // A window end beyond the bracket proves nothing.
  if (!(t1 > kDewPointLowEnd)) t1 = -HUGE_VAL;
  if (!(t2 < s.TempMax)) t2 = HUGE_VAL;

  // The plain bisection's path: a step at or below t1 is below X, one at or
  // above t2 is not, one between is evaluated.
  // The window's ends as keys (t1 and t2 are doubles, so a key compares as
  // its double does).
  const std::int64_t k1 = t1 == -HUGE_VAL ? std::numeric_limits<std::int64_t>::min() : OrderOf(t1);
  const std::int64_t k2 = t2 == HUGE_VAL ? std::numeric_limits<std::int64_t>::max() : OrderOf(t2);
  LogarithmicTermMemo memo;
  // The exponents evaluated last below and above the crossing, for the ends
  // of the bisection that were steps of it.
  constexpr std::int64_t kNoKey = std::numeric_limits<std::int64_t>::min();
  std::int64_t lowKey = kNoKey;
  std::int64_t highKey = kNoKey;
  double lowExponent = 0.0;
  double highExponent = 0.0;
  const auto exponentOf = [&](std::int64_t k) {
    if (k == lowKey) return lowExponent;
    if (k == highKey) return highExponent;
    const double e = ExponentAt(s, DoubleOfOrder(k), memo);
    if (e < sStar) {
      lowKey = k;
      lowExponent = e;
    } else {
      highKey = k;
      highExponent = e;
    }
    return e;
  };
  std::int64_t lo = OrderOf(kDewPointLowEnd);
  std::int64_t hi = OrderOf(s.TempMax);
  // The steps outside the window two at a time (the second step's key is one
  // of two known before the first is decided, which halves the chain of
  // dependent operations), until one of them falls inside it.
  // Written without branches on the steps' directions, which differ from one
  // X to the next and would be mispredicted: a key is inside the window when
  // its distance above k1 + 1 is below the window's width (in unsigned
  // arithmetic, which also takes the keys' sentinels).
  const std::uint64_t windowStart = static_cast<std::uint64_t>(k1) + 1;
  const std::uint64_t windowWidth = static_cast<std::uint64_t>(k2) - windowStart;
  const auto inside = [windowStart, windowWidth](std::int64_t k) {
    return static_cast<std::uint64_t>(k) - windowStart < windowWidth;
  };
  // All ones where `condition` holds, else zero: a choice by masks.
  const auto mask = [](bool condition) { return -static_cast<std::int64_t>(condition); };
  const auto choose = [](std::int64_t m, std::int64_t yes, std::int64_t no) {
    return no ^ ((no ^ yes) & m);
  };
  for (;;) {
    const std::uint64_t d = OrderDistance(lo, hi);
    if (d < 4) break;  // both halves then have a step of their own
    const std::uint64_t h = d / 2;
    const std::int64_t mid = lo + static_cast<std::int64_t>(h);
    const std::int64_t left = lo + static_cast<std::int64_t>(h / 2);
    const std::int64_t right = mid + static_cast<std::int64_t>((d - h) / 2);
    const std::int64_t below = mask(mid <= k1);
    const std::int64_t next = choose(below, right, left);
    if (inside(mid) | inside(next)) break;
    const std::int64_t lo1 = choose(below, mid, lo);
    const std::int64_t hi1 = choose(below, hi, mid);
    const std::int64_t nextBelow = mask(next <= k1);
    lo = choose(nextBelow, next, lo1);
    hi = choose(nextBelow, hi1, next);
  }
  while (OrderDistance(lo, hi) > 1) {
    const std::int64_t mid = lo + static_cast<std::int64_t>(OrderDistance(lo, hi) / 2);
    const bool below = mid <= k1 || (mid < k2 && exponentOf(mid) < sStar);
    lo = below ? mid : lo;
    hi = below ? hi : mid;
  }
  const double eHi = exponentOf(hi);
  const double xHi = eHi == sStar ? xStar : HumidityOfExponent(s, eHi);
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
      const double e = exponentOf(k);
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
  const double eLo = exponentOf(lo);
  const double xLo = eLo == DoubleOfOrder(first - 1) ? xBelowStar : HumidityOfExponent(s, eLo);
  dewPoint = X - xLo < xHi - X ? DoubleOfOrder(lo) : DoubleOfOrder(hi);
  return true;
}

}  // namespace vaporin::detail
