#include "engine/detail/wet_bulb_skip.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <optional>

#include "engine/detail/monotone_scan.h"
#include "engine/detail/saturation_balance.h"
#include "engine/detail/wet_bulb_scan_trial.h"
#include "engine/pair_code.h"

namespace vaporin::detail {
namespace {

// Margin against rounding [degC]. The computed balance DryBulbFromWetBulb
// differs from the same formula evaluated exactly by far less: the
// saturation pressure carries a relative error near 1e-14, the humidity
// difference Xs - X an absolute one of a few units in the last place of
// Xs <= 2324, and the quotient by B >= 0.24 scales that to at most about
// 1e-6 degC. Two such errors stay below half the margin. The bound on Xs is
// HumidityMax at 760 mmHg, and it holds at every supported total pressure:
// TempMax is the highest grid temperature whose saturation humidity does not
// exceed it (moist_air.cpp), and no trial of these proofs is warmer. Nothing
// else below depends on the pressure: (a) and (b) hold for any, and in (c)
// Xs' / Xs = (ps' / ps) P / (P - ps) >= ps' / ps.
constexpr Extended kMargin = 1e-4L;
// The least positive double: the water side's end of the balance at 0 degC.
const double kZeroPlus = std::nextafter(0.0, 1.0);

// Facts of the exact balance f(w, X) = ((r - c w)(Xs(w) - X) + A w) / B that
// the skip uses (r, c: latent heat and specific heat of the water at w; A =
// CpVapour Xs + CpAir; B = CpVapour X + CpAir):
//  (a) f(t, X) - t has the sign of Xs(t) - X, since it equals
//      (Xs - X)(r - (c - CpVapour) t) / B and r - (c - CpVapour) t > 500.
//      So f(t, X) >= t exactly when the air is at or below saturation: the
//      wet-bulb solver's bracket is proper, and then its iteration ends by
//      its residual test (wet_bulb.cpp), with an iterate w for which the
//      computed f(w, X) < t + tol, and no fault (every iterate lies in the
//      bracket, above absolute zero, and f_hi - f_lo > 0).
//  (b) For fixed w, f(w, X) falls as X rises while f > -1000: its slope is
//      -((r - c w) + CpVapour f) / B.
//  (c) For 0 < w <= TempMax, f(w, X) rises with w: its slope has the
//      numerator CpAir + c X + (CpVapour - c) Xs + Xs' (r - (c - CpVapour) w),
//      where Xs' >= 0.036 Xs (the saturation pressure grows by at least 3.6 %
//      per kelvin below 100 degC), so that Xs' (r - ...) > 19 Xs > 0.559 Xs.
//      On the ice side, -273.15 < w <= 0 (c = CIce, r = LatentHeat +
//      FusionHeat), the same numerator is CpAir + 0.5 X - 0.059 Xs + Xs'
//      (677.2 + 0.059 w) > 0 as well. Across w = 0 the balance jumps (ice
//      below, water above) and may fall there, so (c) holds on each side
//      alone.
// Hence, for a trial (t, X) with the computed f(t, X) >= t + margin and the
// computed f(WB, X) >= t + tol + margin, t in the bounds: the solver's result
// w has f(w, X) < t + tol < f(WB, X) exactly (margin against the two
// rounding errors), so w < WB by (c), when w and WB lie on the same side of
// 0 degC. That holds when 0 < WB <= TempMax (a result w <= 0 lies below WB
// anyway), or when WB <= 0 and t <= -0.001 degC: every iterate of a proper
// bracket lies in [lo, t] up to a rounding of the false-position step (at
// most 220 * 2^-62 degC past t), so w < 0 too. The trial neither meets the
// test (>= WB) nor faults.
struct Proof {
  const MoistAirState& s;
  Extended tol;  // the wet-bulb solver's residual tolerance

  // The saturation pressures of the balance taken so far, by the bits of
  // w: the proofs evaluate it at a few wet-bulb temperatures (WB, a fixed
  // DB, the lower bracket end) again and again, with other humidities.
  static constexpr int kCached = 4;
  mutable std::array<std::uint64_t, kCached> cachedW{};
  mutable std::array<double, kCached> cachedPs{};
  mutable int cachedCount = 0;
  mutable int nextSlot = 0;

  double PressureAt(double w) const {
    const auto bits = std::bit_cast<std::uint64_t>(w);
    for (int i = 0; i < cachedCount; ++i)
      if (cachedW[i] == bits) return cachedPs[i];
    const double ps = SaturationPressureOfBalance(s, w);
    cachedW[nextSlot] = bits;
    cachedPs[nextSlot] = ps;
    nextSlot = (nextSlot + 1) % kCached;
    cachedCount = std::min(cachedCount + 1, kCached);
    return ps;
  }

  // The computed balance DryBulbFromWetBulb(w, X) rounded to double, as a
  // temperature of the exact one within the rounding that the margin covers.
  Extended Balance(double w, double X) const {
    if (std::isnan(w)) return ToDouble(DryBulbFromWetBulb(s, w, X));  // its error
    return ToDouble(BalanceWithSaturationPressure(s, w, PressureAt(w), X));
  }

  // Whether (c) applies to trials no warmer than tMax.
  bool SameSide(double tMax) const {
    return (s.WB > 0.0 && s.WB <= s.TempMax) ||
           (s.WB > -s.KelvinOffset && s.WB <= 0.0 && tMax <= -0.001);
  }

  // The two computed balances at X clear their thresholds by the margin:
  // f(tAt, X) >= tAt + margin and f(WB, X) >= tThreshold + tol + margin.
  bool BalancesClear(double tAt, double tThreshold, double X) const {
    const Extended fT = Balance(tAt, X);
    if (!(fT >= Extended(tAt) + kMargin)) return false;
    const Extended fW = Balance(s.WB, X);
    return fW >= (Extended(tThreshold) + tol) + kMargin;
  }

  // For 0 >= WB > -273.15 degC and a trial warmer than -0.001 degC, whose
  // result may lie above 0 degC: the computed balance at the least positive
  // double, on the water side, clears tThreshold + tol by the margin too.
  // There f rises with w by (c), so no result above 0 degC meets the
  // residual test either, and one at or below 0 degC is on WB's side.
  bool WaterSideClear(double tThreshold, double X) const {
    if (!(s.WB > -s.KelvinOffset && s.WB <= 0.0)) return false;
    const double above0 = std::nextafter(0.0, 1.0);
    const Extended f0 = Balance(above0, X);
    return f0 >= (Extended(tThreshold) + tol) + kMargin;
  }

  // X within the humidities of the range, where B >= CpAir and Xs - X is
  // bounded as the margin assumes.
  bool HumidityInRange(double X) const { return X >= 0.0 && X <= s.HumidityMax; }

  bool WetBulbBelow(double t, double X) const {
    if (!(t >= s.TempMin && t <= s.TempMax)) return false;
    return BalancesClear(t, t, X);
  }


  // Closer to the answer, the residual tolerance need not be spent: every
  // trial (t, X) with t in [tLow, tHigh] and X in [xLow, xHigh] gives a
  // result below WB, without a fault, when 0 < WB <= TempMax and
  //  (i) the computed f(tLow, xHigh) >= tLow + margin: by (a) the exact
  //      f(t, X) - t >= 0.906 (f(tLow, xHigh) - tLow) > 0 at every trial, as
  //      Xs(t) - X >= Xs(tLow) - xHigh and the factor (r - (c - CpVapour) t)
  //      / B changes by less than that: a proper bracket;
  //  (ii) the computed f(WB, xHigh) >= tHigh + margin, so f(WB, X) > t +
  //      margin less rounding at every trial, by (b);
  //  (iii) the first false-position step, from lo = -220 degC (f = -u, u =
  //      (787.2 X + 52.8) / B >= 220, rising in X) and hi = t (f = v > t),
  //      w1 = -220 + (t + 220)(t + u) / (v + u), rises with t and u and
  //      falls with v; with v between f(tLow, xHigh) and f(tHigh, xLow) (f
  //      rises with w on the water side by (c) and falls with X by (b)) it
  //      lies in [wLow, wHigh], the bounds from the corners, which the
  //      solver's own rounded step stays within by far less than 1e-5 degC
  //      (each rounded balance moves w1 by at most its error, as t + 220 <=
  //      v + u); wLow >= 1e-3 degC puts it on the water side;
  //  (iv) the computed f(wHigh + 1e-5, xLow) <= tLow - margin: so f(w1, X)
  //      < t at every trial, the lower end moves to w1 and, if w1 meets the
  //      residual test, it lies below WB.
  // From then on the bracket [lo, hi] lies in (0, t], where f is convex:
  // f'' B = Xs'' (597.5 - 0.559 w) - 1.118 Xs', and Xs'' / Xs' >= ps'' / ps'
  // >= 0.029 per K up to 100 degC against 1.118 / 541.6 = 0.0021. So f lies
  // below the chord through the exact ends, and the line through the
  // computed ends, within the rounding of f of it, meets t where the exact
  // f is at most t plus that rounding (and the iterate's own rounding times
  // the slope, below 1e-5 degC up to TempMax): each later end keeps its
  // sign, and every iterate the solver can return has f(w) < f(WB), so w <
  // WB by (c). Nothing faults: every bracket is proper and lies in (0, t].
  bool FirstStepStaysBelow(double tLow, double tHigh, double xLow, double xHigh) const {
    constexpr Extended kSlack = 1e-5L;    // degC, on the bounds of w1
    constexpr Extended kWaterSide = 1e-3L;  // degC
    if (!(s.WB > 0.0 && s.WB <= s.TempMax)) return false;
    if (!(tLow >= s.TempMin && tLow <= tHigh && tHigh <= s.TempMax)) return false;
    if (!(HumidityInRange(xLow) && xLow <= xHigh && HumidityInRange(xHigh))) return false;
    const Extended vLow = Balance(tLow, xHigh);
    if (!(vLow >= Extended(tLow) + kMargin)) return false;                    // (i)
    if (!(Balance(s.WB, xHigh) >= Extended(tHigh) + kMargin)) return false;  // (ii)
    const double lowEnd = LowerBracketEnd(s);
    const Extended uLow = -Balance(lowEnd, xLow);
    const Extended uHigh = -Balance(lowEnd, xHigh);
    const Extended vHigh = Balance(tHigh, xLow);
    const Extended wLow =
        lowEnd + (Extended(tLow) - lowEnd) * ((tLow + uLow) / (vHigh + uLow)) - kSlack;
    const Extended wHigh =
        lowEnd + (Extended(tHigh) - lowEnd) * ((tHigh + uHigh) / (vLow + uHigh)) + kSlack;
    // (v) Humid air: the first steps may land on the ice side (-273.15 < w
    // <= wHigh < 0), where f rises with w too (c), so that f(w, X) lies
    // between the computed f(wLow, xHigh) and f(wHigh, xLow), below t by
    // (iv) on its side (a result w < 0 lies below WB); the lower end moves
    // there. The next step from [w, t], w' = t - (t - w)(v - t) / (v - f),
    // rises with w and f and falls with v (v > t > f): its bounds from the
    // corners, with room for the roundings of w, f and v (each moves w' by
    // at most its own error times (t - w) / (v - f) or (v - t) / (v - f),
    // under 10), until a step lands on the water side, where (iii) and (iv)
    // go on as above.
    constexpr int kIceSteps = 6;
    constexpr Extended kStepSlack = 1e-4L;  // degC, on the bounds of each later step
    Extended lo = wLow;
    Extended hi = wHigh;
    for (int step = 0; step <= kIceSteps; ++step) {
      if (lo >= kWaterSide && hi <= s.TempMax)  // (iii)
        return Balance(static_cast<double>(hi), xLow) <= Extended(tLow) - kMargin;  // (iv)
      if (step == kIceSteps || !(lo > -s.KelvinOffset && hi < 0.0L && vLow > tHigh)) return false;
      const Extended fHigh = Balance(static_cast<double>(hi), xLow);
      if (!(fHigh <= Extended(tLow) - kMargin)) return false;  // (iv)
      const Extended fLow = Balance(static_cast<double>(lo), xHigh);
      const Extended nextLo = tLow - (tHigh - lo) * ((vHigh - tLow) / (vLow - fHigh)) - kStepSlack;
      const Extended nextHi = tHigh - (tLow - hi) * ((vLow - tHigh) / (vHigh - fLow)) + kStepSlack;
      lo = nextLo;
      hi = nextHi;
    }
    return false;
  }
};

// Bisection between a proved index lo and an unproved one hi (or the end of
// the grid): the last index it keeps proved, in [lo, hi).
template <class Proved>
std::int32_t LastProvedIn(std::int32_t lo, std::int32_t hi, const Proved& proved) {
  while (hi - lo > 1) {
    const std::int32_t mid = lo + (hi - lo) / 2;
    if (proved(mid)) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return lo;
}

// Where the proofs end, estimated. Every index found below is proved by the
// computed test itself before it is used; the estimates only say where to
// look, so that a proof costs a few balance evaluations instead of a
// bisection over the grid.

// The balance at a fixed wet-bulb temperature w as a function of X, in
// plain extended arithmetic from the rounded saturation humidity at w:
// f(w, X) (CpAir + CpVapour X) = (r - c w)(Xs - X) + A w is linear in X, so
// the X at which f reaches a given value is one quotient. An estimate, not
// the computed balance.
struct BalanceLine {
  Extended slope;   // r - c w, kcal/kg
  Extended offset;  // (r - c w) Xs + A w, kcal/kg . degC
  Extended cpAir, cpVapour;

  // ps: the saturation pressure at w as the balance takes it.
  BalanceLine(const MoistAirState& s, double w, double ps) : cpAir(s.CpAir), cpVapour(s.CpVapour) {
    const bool water = w > 0.0;
    const Extended c = water ? s.CWater : s.CIce;
    const Extended r = water ? Extended(s.LatentHeat) : Extended(s.LatentHeat) + s.FusionHeat;
    const Extended xs = HumidityFromPressure(s, s.Pressure, ps);
    slope = r - c * w;
    offset = slope * xs + (cpVapour * xs + cpAir) * w;
  }
  Extended ValueAt(Extended X) const { return (offset - slope * X) / (cpAir + cpVapour * X); }
  // df/dX at X, where the balance is f.
  Extended SlopeAt(Extended X, Extended f) const {
    return -(slope + cpVapour * f) / (cpAir + cpVapour * X);
  }
  // The X at which the balance equals f [degC].
  Extended HumidityWhere(Extended f) const { return (offset - cpAir * f) / (slope + cpVapour * f); }
};

// The grid index at or below a value of the scanned member, clamped to
// [0, end - 1]; 0 for a value that is not a number.
std::int32_t IndexAtOrBelow(const ScanGrid& g, Extended value, std::int32_t end) {
  const Extended n = std::floor((value - g.start) / g.step);
  if (!(n >= 0.0L)) return 0;
  if (!(n < Extended(end - 1))) return end - 1;
  return static_cast<std::int32_t>(n);
}

// A proved index in [0, end) found from a guess: the guess when proved,
// moved on while the next few trials are proved too (a proof costs two or
// three balance evaluations, a trial about nine); otherwise a few trials
// back, or failing that the proved run from index 0 as a search without a
// guess finds it, the bisection between a proved index and an unproved one
// above it keeping a proved index. -1 when not even index 0 is proved.
// `proved` need not be monotone: every index kept has been proved itself,
// and each pair's argument extends the proof from that trial to all before
// it.
constexpr int kForwardProbes = 4;
template <class Proved>
std::int32_t ProvedNear(std::int32_t guess, std::int32_t end, const Proved& proved,
                        int forward = kForwardProbes) {
  if (end <= 0) return -1;
  guess = std::clamp(guess, 0, end - 1);
  if (proved(guess)) {
    for (int k = 0; k < forward && guess + 1 < end && proved(guess + 1); ++k) ++guess;
    return guess;
  }
  // Just past the end: back by 1, 2, 4 and 8 trials.
  constexpr std::int32_t kBack = 8;
  std::int32_t hi = guess;  // not proved
  for (std::int32_t back = 1; back <= kBack && hi > 0; back *= 2) {
    const std::int32_t at = std::max(0, hi - back);
    if (proved(at)) return LastProvedIn(at, hi, proved);
    hi = at;
  }
  // Far off (the proof need not hold on a prefix of the guess): the run
  // from index 0, by doubling steps, then bisection between the last proved
  // index and the first unproved one.
  if (hi <= 0 || !proved(0)) return -1;
  std::int32_t lo = 0;
  std::int32_t top = end;
  for (std::int64_t step = 1; lo + step < top; step *= 2) {
    const auto probe = static_cast<std::int32_t>(lo + step);
    if (!proved(probe)) {
      top = probe;
      break;
    }
    lo = probe;
  }
  return LastProvedIn(lo, top, proved);
}

// The ranges of dry-bulb temperature and humidity over trials a..b.
struct TrialBox {
  double tLow, tHigh, xLow, xHigh;
};

// The proved prefix ending at trial `last`, extended by the longest stretch
// from last + 1 that FirstStepStaysBelow proves, looked for from `guess`;
// `box(a, b)` gives the ranges of trials a..b.
template <class Box>
std::int32_t ExtendedByFirstStep(const Proof& proof, std::int32_t last, std::int32_t guess,
                                 std::int32_t end, const Box& box) {
  const std::int32_t a = last + 1;
  if (last < 0 || a >= end || guess < a) return last;
  const auto proved = [&](std::int32_t k) {
    const TrialBox r = box(a, a + k);
    return proof.FirstStepStaysBelow(r.tLow, r.tHigh, r.xLow, r.xHigh);
  };
  const std::int32_t k = ProvedNear(guess - a, end - a, proved, 1);
  return k < 0 ? last : a + k;
}

// Pair 45, WB with V: trial n has X = X(n) and t(n) = TemperatureFromVolume(V,
// X(n)), which never increases along the grid for V > 0 (the proof of pair
// 5 in monotone_courses.h); for 0 < V <= 1e300 every t(n) is finite (at
// most 3.6e302 degC), so no trial faults in that step.
std::int32_t LastSkippableVolumeTrial(const MoistAirState& s, const ScanGrid& g, std::int32_t end,
                                      const Proof& proof) {
  if (!(s.V > 0.0 && s.V <= 1e300) || end <= 0) return -1;
  const auto temperature = [&](std::int32_t n) {
    return ToDouble(TemperatureFromVolume(s, s.V, g.Value(n)));
  };
  // (1) A trial hotter than TempMax gives the lower bracket end, -220 degC,
  // without iterating (WetBulbOfVolumeScanTrial): it fails the test "> WB"
  // for every WB at or above that. Such trials form a prefix of the grid,
  // found exactly by bisection since t(n) never increases.
  const double lowEnd = LowerBracketEnd(s);
  std::int32_t a = 0;
  if (s.WB >= lowEnd) {
    a = static_cast<std::int32_t>(FirstWhere(
        0, end, [&](std::int64_t n) { return !std::isgreater(temperature(n), s.TempMax); }));
  }
  // (2) Trials a..b with t(a) <= TempMax (and on WB's side of 0 degC), t(b) >= TempMin, the
  // computed f(t(b), X(b)) >= t(b) + margin and f(WB, X(b)) >= t(a) + tol + margin. For a trial n
  // in between, t(b) <= t(n) <= t(a) and X(n) <= X(b):
  //  - at or below saturation: Xs(t(n)) - X(n) >= Xs(t(b)) - X(b), and the
  //    factor (r - (c - CpVapour) t) / B of (a) changes by less than a
  //    quarter between them, so the exact f(t(n), X(n)) - t(n) stays above
  //    0.75 of the margin at b, far above rounding;
  //  - f(WB, X(n)) >= f(WB, X(b)) by (b), which exceeds t(a) + tol >= t(n) +
  //    tol by the margin; so the result lies below WB as above.
  // Each stretch is proved on its own; they follow one another until the
  // stretches grow short, close to the answer.
  const auto proved = [&](std::int32_t from, std::int32_t to) {
    const double tFrom = temperature(from);
    const double tTo = temperature(to);
    if (!(tFrom <= s.TempMax && tTo >= s.TempMin) || !proof.SameSide(tFrom)) return false;
    return proof.BalancesClear(tTo, tFrom, g.Value(to));
  };
  // The last trial from `from` on at or below saturation with room (f(t,
  // X) >= t + margin), estimated: the root of Xr(X) - X, with Xr the
  // humidity at which the balance line at t(X) reaches t(X) + margin, by
  // secant steps from the trials `from` and `beyond`.
  const auto SaturationGuess = [&](std::int32_t from, std::int32_t beyond) {
    const auto excess = [&](Extended X) {
      const double t = ToDouble(TemperatureFromVolume(s, s.V, static_cast<double>(X)));
      if (!(t > -s.KelvinOffset && t <= s.TempMax)) return Extended(NAN);
      const BalanceLine atT(s, t, SaturationPressureOfBalance(s, t));
      return atT.HumidityWhere(Extended(t) + kMargin) - X;
    };
    Extended x0 = g.Value(from);
    Extended x1 = g.Value(beyond);
    Extended h0 = excess(x0);
    Extended h1 = excess(x1);
    constexpr int kSteps = 6;
    for (int k = 0; k < kSteps && std::isfinite(h0) && std::isfinite(h1) && h1 != h0; ++k) {
      const Extended x2 = x1 - h1 * (x1 - x0) / (h1 - h0);
      x0 = x1;
      h0 = h1;
      x1 = x2;
      if (std::fabs(x1 - x0) < g.step / 4) break;
      h1 = excess(x1);
    }
    return std::isfinite(x1) ? IndexAtOrBelow(g, x1, end) : from;
  };
  const auto RoomAt = [&](std::int32_t n) {
    const double t = temperature(n);
    return t > -s.KelvinOffset && t <= s.TempMax &&
           proof.Balance(t, g.Value(n)) >= Extended(t) + kMargin;
  };
  constexpr int kStretches = 24;
  constexpr std::int32_t kShortStretch = 16;
  if (!(s.WB > -s.KelvinOffset && s.WB <= s.TempMax)) return a - 1;  // no trial on WB's side
  const BalanceLine atWetBulb(s, s.WB, proof.PressureAt(s.WB));
  for (int round = 0; round < kStretches && a < end; ++round) {
    // The longest stretch from a ends about where f(WB, X) falls to t(a) +
    // tol + margin.
    const Extended top = (Extended(temperature(a)) + proof.tol) + kMargin;
    const std::int32_t guess = IndexAtOrBelow(g, atWetBulb.HumidityWhere(top), end);
    // Trials past the guess are looked at only in the last round: otherwise
    // the next stretch takes them.
    const std::int32_t from = a;
    const auto provedFrom = [&](std::int32_t k) { return proved(from, from + k); };
    std::int32_t k = std::max(guess, from) - from;
    if (!provedFrom(k)) {
      // Close to saturation the room at the far end is what ends the
      // stretch; otherwise, or where that estimate is not proved either,
      // the search from a.
      std::int32_t sat = -1;
      if (guess > from && !RoomAt(guess)) sat = SaturationGuess(from, guess);
      if (sat > from && sat < guess && provedFrom(sat - from)) {
        k = sat - from;
      } else {
        k = ProvedNear(guess - 1 - from, end - from, provedFrom, 0);
      }
    }
    if (k < 0) break;
    const bool last = k + 1 < kShortStretch;
    // (For WB above 0 degC the stretch after the last one, below, takes
    // them.)
    const int forward = last && s.WB <= 0.0 ? kForwardProbes : 0;
    for (int f = 0; f < forward && from + k + 1 < end && provedFrom(k + 1); ++f) ++k;
    a = from + k + 1;
    if (last) break;
  }
  // Then the trials up to about where f(WB, X) falls to t + margin.
  if (a >= end) return a - 1;
  const Extended top = Extended(temperature(a)) + kMargin;
  const std::int32_t guess = IndexAtOrBelow(g, atWetBulb.HumidityWhere(top), end);
  return ExtendedByFirstStep(proof, a - 1, guess, end, [&](std::int32_t from, std::int32_t to) {
    return TrialBox{temperature(to), temperature(from), g.Value(from), g.Value(to)};
  });
}

// Pair 24, X with WB: X fixed, DB = t rising along the grid; the trials
// run WetBulbOfDewPointScanTrial. When the computed f(WB, X) >= WB + margin
// with TempMin <= WB <= TempMax, the entered WB lies above the dew point D of
// X (Xs(WB) > X by (a)), and every trial with t + tol + margin <= WB gives a
// result w below WB, whether t lies below D or not:
//  - for w >= WB (and w < TempMax), Xs(w) - X >= Xs(WB) - X, so by (a) the
//    exact f(w, X) - w is at least 0.79 of f(WB, X) - WB (the factor r - (c
//    - CpVapour) w lies in [541.6, 680.8] on both sides of 0 degC), which
//    exceeds the margin less rounding: the computed f(w, X) > w >= WB;
//  - so no such w is an iterate below the dew point (computed f(w) < w) nor
//    one that met the residual test (computed f(w) < t + tol < WB); beyond
//    saturation the trial returns nothing else but t itself (< WB), and a
//    proper bracket keeps every iterate at or below t plus a rounding of
//    the step (< WB), however it ends.
// A trial below D may fault in the iteration (its bracket is not proper).
// Such a trial can never be the answer, so the scan skips it all the same:
// an entry whose plain scan faults there gets the state found after it.
std::int32_t LastSkippableDewPointTrial(const MoistAirState& s, const ScanGrid& g,
                                        std::int32_t end, const Proof& proof) {
  if (!proof.HumidityInRange(s.X) || !(s.WB >= s.TempMin && s.WB <= s.TempMax)) return -1;
  const Extended fW = proof.Balance(s.WB, s.X);
  if (!(fW >= Extended(s.WB) + kMargin)) return -1;
  // A prefix of the grid: t rises along it.
  const std::int64_t after = FirstWhere(0, end, [&](std::int64_t n) {
    return !((Extended(g.Value(static_cast<std::int32_t>(n))) + proof.tol) + kMargin <= s.WB);
  });
  return static_cast<std::int32_t>(after) - 1;
}

// Pair 24, below the dew point D of X. There the air is beyond saturation,
// the root w* of f(w, X) = t lies between t and D, and a WB at or below D is
// met about where f(WB, X) = t. The wet-bulb iteration's bracket is not
// proper there: it may give up after its 100 steps and return an iterate
// with f(w) < w, which may lie anywhere below D, also in [WB, D). What it
// can still return is bounded by the ends of its bracket (BelowFrom), and
// for a stretch of trials its first false-position steps give such ends
// (BeyondSaturationProof). Every balance these proofs evaluate lies at a
// temperature above -273.15 degC and clear of the pole of Xs (ps = P), so
// that no proof faults.
//
// BelowFrom: a trial t beyond saturation, its bracket lo, hi with the
// computed f(lo) < t < f(hi), lo < hi, lo > -273.15 degC, and `best` (what
// the iteration returns when it gives up: t, or an iterate with f(w) < w)
// below WB. The ends move by the sign of f - t, so the bracket keeps these
// signs, each later iterate lies in it (false position from such ends,
// rounded once). If both ends lie above TempMax, so does every later
// iterate: none can be returned (one that meets the residual test there
// returns best), and a fault among them would be one of a trial beyond
// saturation, which can never be the scan's answer. Otherwise, with lo <
// hi, by induction hi is the present hi or an iterate below WB. If hi < WB,
// every later iterate lies below WB. Otherwise, with hi <=
// TempMax, WB > 0 and f(WB) >= t + tol + margin, the next iterate is where the
// chord through the two ends meets t, below WB exactly when the chord at WB
// exceeds t:
//  - lo > 0: [lo, hi] lies in (0, TempMax], where f is convex
//    (FirstStepStaysBelow), so the chord lies above f and at WB exceeds
//    f(WB) >= t + tol + margin; later brackets keep lo > 0;
//  - lo <= 0, on the ice side, where the balance is convex too (f'' B =
//    Xs'' (677.2 - 0.059 w) - 0.118 Xs' > 0, as Xs'' / Xs' >= 0.029 per K):
//    f(lo) >= f(0) + s0 lo, s0 the bound of iceSlope on its slope, so the
//    chord's slope (f(hi) - f(lo)) / (hi - lo) is at most the larger of
//    (f(hi) - f(0)) / hi and s0. When the former is the larger, the chord at
//    WB is at least f(hi) - (hi - WB)(f(hi) - f(0)) / hi = (WB f(hi) + f(0)
//    (hi - WB)) / hi, which is to exceed t + margin; a later lo on the ice
//    side gives the same bound.
// The margins cover the rounding of the computed balances and of the
// iterates (the chord's slope stays below 1e5 K per K up to TempMax). So
// every result the trial can still give (an iterate that meets the residual
// test, one with f(w) < w, or best) lies below WB: it fails the test, and
// nothing faults, every iterate lying in (-273.15, TempMax] with f(hi) -
// f(lo) > 0.
//
// iceSlope: the ice side's f' B = CpAir + CIce X + (CpVapour - CIce) Xs +
// Xs' (r + (CpVapour - CIce) w) rises with w (convexity), so on w <= 0 it
// is at most (CpAir + CIce X + r Xs'(0)) / B, r = LatentHeat + FusionHeat,
// Xs'(0) = Xs(0) (ps' / ps)(0) P / (P - ps(0)), where d ln ps / dt at 0 degC
// is 0.0727 per K (the exponent's derivative, ln 10 (10.7959 / 273.15) -
// 5.02808 / 273.15, plus terms below 1e-4), bounded here by 0.075 per K.
constexpr Extended kLogSlopeAtZero = 0.075L;  // 1/K

}  // namespace

bool DewPointScanBounds::BelowFrom(double t, double lo, double fLo, double hi, double fHi,
                                   double best) const {
  if (!(best < WB)) return false;
  if (!(fLo < t && t < fHi)) return false;
  if (std::min(lo, hi) > s->TempMax) return true;
  if (!(lo > -s->KelvinOffset && lo < hi)) return false;
  if (hi < WB) return true;
  if (!waterSide) return false;
  if (!(hi <= s->TempMax && fWetBulb >= (Extended(t) + tol) + kMargin)) return false;
  if (lo > 0.0) return true;
  if (!(Extended(fHi) - fIceZero >= iceSlope * hi)) return false;
  const Extended chordAtWetBulb = (WB * Extended(fHi) + fIceZero * (Extended(hi) - WB)) / hi;
  return chordAtWetBulb >= Extended(t) + kMargin;
}

// BelowFromNearThePole: the upper end hi between TempMax and the pole of Xs
// (ps = P, just above 100 degC), the lower one in (-273.15, WB), best below
// WB, f(lo) < t < f(hi). On (0, pole) f is convex: f'' B = Xs'' (597.5 -
// 0.559 w) - 1.118 Xs' with Xs''/Xs' >= ps''/ps' >= 0.029 per K (Xs = k (P /
// (P - ps) - 1) only adds a positive term to Xs''); it rises with w there
// by (c), Xs' >= 0.036 Xs holding past 100 degC too. With P - ps(hi) >=
// kPoleGap the relative error of P - ps (ps carries one near 1e-14 of 760
// mmHg), and so of Xs and of the computed f(hi), stays below 1e-7: the
// exact f(hi) is at least fHi less kPoleError |fHi|. Then, as in BelowFrom:
//  - lo > 0: the chord through the exact ends lies above f and at WB
//    exceeds f(WB); the computed ends move it there by at most the margin
//    and the error of f(hi), so with the computed f(WB) >= t + tol + 2
//    margin + kPoleError |fHi| the next iterate lies below WB. Below the
//    root the lower end moves and the same holds from the new bracket (the
//    upper end unchanged); if its rounding puts it past the root, it becomes
//    an upper end below WB, and every later iterate lies below it;
//  - lo <= 0: the chord's slope is at most the larger of (f(hi) - f(0)) /
//    hi and the ice side's bound s0, and with f(hi) - f(0) >= s0 hi its
//    value at WB is at least (WB f(hi) + f(0) (hi - WB)) / hi, falling as hi
//    rises and rising with f(hi) and f(0); a later lo on the ice side gives
//    the same bound, one on the water side the case above.
// Every iterate lies in (-273.15, pole), where nothing faults, and f(hi) -
// f(lo) > 0.
bool NearThePoleHolds(const MoistAirState& s, const NearThePoleEnds& e) {
  if (!(e.WB > 0.0 && e.lo > -s.KelvinOffset && e.lo < e.WB && e.WB < e.hi &&
        e.hi > s.TempMax))
    return false;
  if (!(e.fWetBulbLeast >= ((e.t + e.tol) + 2.0L * kMargin) + e.error)) return false;
  if (e.lo > 0.0L) return true;
  if (!(e.fHiLeast - e.fIceZeroMost >= e.iceSlopeMost * e.hi)) return false;
  const Extended chordAtWetBulb = (e.WB * e.fHiLeast + e.fIceZeroLeast * (e.hi - e.WB)) / e.hi;
  return chordAtWetBulb >= e.t + kMargin;
}

bool DewPointScanBounds::BelowFromNearThePole(double t, double lo, double hi, double fHi) const {
  if (!(lo < hi && Extended(s->Pressure) - SaturationPressureOfBalance(*s, hi) >= kPoleGap))
    return false;
  const Extended error = kPoleError * std::fabs(Extended(fHi));
  return NearThePoleHolds(*s, {t, lo, hi, Extended(fHi) - error, error, WB, tol, fWetBulb,
                               fIceZero, fIceZero, iceSlope});
}

bool DewPointScanBoundsOf(const MoistAirState& s, DewPointScanBounds& bounds) {
  if (!(s.WB > -s.KelvinOffset && s.WB <= s.TempMax && s.X >= 0.0 && s.X <= s.HumidityMax))
    return false;
  const double ps0 = SaturationPressureOfBalance(s, 0.0);
  const Extended xs0 = HumidityFromPressure(s, s.Pressure, ps0);
  const Extended dxs0 = xs0 * kLogSlopeAtZero * (s.Pressure / (Extended(s.Pressure) - ps0));
  const Extended r = Extended(s.LatentHeat) + s.FusionHeat;
  bounds.s = &s;
  bounds.WB = s.WB;
  bounds.waterSide = s.WB > 0.0;
  bounds.tol = WetBulbResidualTolerance(s);
  bounds.fWetBulb = ToDouble(DryBulbFromWetBulb(s, s.WB, s.X));
  bounds.fIceZero = ToDouble(DryBulbFromWetBulb(s, 0.0, s.X));
  bounds.iceSlope =
      (s.CpAir + Extended(s.CIce) * s.X + r * dxs0) / (s.CpAir + Extended(s.CpVapour) * s.X);
  return true;
}

namespace {

// BeyondSaturationProof: for every trial t of a stretch [tA, tB], the
// iteration starts from lo = L = -220 degC (f(L) = -u) and hi = t (f(t) =
// v), and its first step extrapolates to H = w1 = L + (t - L)(t + u) / (v +
// u). When
//  (0) the computed f(tB) <= tB - margin: by (a) and Xs(t) - X <= Xs(tB) -
//      X, every trial is beyond saturation (the factor of (a) changes by
//      less than a quarter), and tB < WB, so that best = t < WB;
//  (1) the computed f(WB) >= tB + tol + margin;
//  (2) tA > 0 or tB <= 0, so that v lies between the computed f(tA) and
//      f(tB) up to their rounding ((c) on one side of 0 degC), and H in
//      [hLow, hHigh], the bounds from those corners less and plus a slack
//      for the rounding (w1 - L <= 320 and v + u >= f(-60) - f(L) >= 160,
//      the ice side's balance rising by at least 1 K per K where Xs is
//      about 0: each rounded balance moves w1 by at most twice its error);
//      u > 0 and v + u > 0;
//  (3) hLow >= tB + tol + margin, hLow > 0, hHigh <= TempMax, and the
//      computed f(hLow) >= hLow + margin: f(H) - H has the sign of Xs(H) - X
//      (a), which rises with H, so the computed f(H) > H > t + tol: the first
//      step neither meets the residual test nor is an iterate with f(w) < w,
//      the upper end moves to H, and f(H) >= f(hLow) > 0 by (c);
//  (3') or else hHigh < WB, and the computed f(hLow) >= tB + margin with
//      [hLow, hHigh] on one side of 0 degC above -273.15: the upper end moves
//      to H (f rises with w there, (c)), and every later iterate lies in
//      [L, H], below WB, nothing faulting;
//  (3'') or, on the ice side, the tangent at t (FirstStepProved);
//  (3) and (4) only for WB > 0 (BelowFrom);
//  (4) f(hLow) - f(0) >= s0 hHigh and (WB f(hLow) + f(0) (h - WB)) / hHigh
//      >= tB + margin for the h in [max(hLow, WB), hHigh] that makes it
//      least (an end): so that for every H in [hLow, hHigh] with f(H) >=
//      f(hLow), BelowFrom holds for the bracket [L, H] after the first step;
// every trial of the stretch fails the test, without a fault.
struct BeyondSaturationProof {
  const MoistAirState& s;
  const Proof& proof;
  DewPointScanBounds bounds;
  double lowEnd;      // L, degC
  Extended fLowEnd;   // computed f(L, X), degC
  bool ready;

  Extended xs0;         // Xs(0), kg/kg'
  bool waterSideAbove;  // the computed f(0+) > f(0) + margin

  BeyondSaturationProof(const MoistAirState& record, const Proof& p)
      : s(record), proof(p), bounds{}, lowEnd(LowerBracketEnd(record)), fLowEnd(0.0L),
        xs0(0.0L), waterSideAbove(false) {
    ready = DewPointScanBoundsOf(s, bounds);
    if (!ready) return;
    fLowEnd = proof.Balance(lowEnd, s.X);
    xs0 = HumidityFromPressure(s, s.Pressure, SaturationPressureOfBalance(s, 0.0));
    waterSideAbove = proof.Balance(kZeroPlus, s.X) >= bounds.fIceZero + kMargin;
  }

  // The three ways of proving a stretch; kNone when none holds.
  enum class Way { kNone, kFirstStep, kUpperEndStays, kThirdStep };

  bool Proved(double tA, double tB) const { return WayOf(tA, tB) != Way::kNone; }

  // The first way that proves the stretch.
  Way WayOf(double tA, double tB) const {
    for (Way way : {Way::kFirstStep, Way::kUpperEndStays, Way::kThirdStep})
      if (ProvedBy(way, tA, tB)) return way;
    return Way::kNone;
  }

  bool ProvedBy(Way way, double tA, double tB) const {
    switch (way) {
      case Way::kFirstStep:
        return FirstStepProved(tA, tB);
      case Way::kUpperEndStays:
        return UpperEndStaysProved(tA, tB);
      case Way::kThirdStep:
        return ThirdStepProved(tA, tB);
      case Way::kNone:
        break;
    }
    return false;
  }

  // (5) Humid air, X above Xs(0) (the balance jumps up at 0 degC: the
  // computed f(0+) > f(0) + margin), and (0), (1) as above, tA > 0 or tB <=
  // 0. The upper end stays at t when no iterate has f(w) > t: then each
  // iterate is the secant through (lo, f(lo)) and (t, v) carried to t.
  //  - From lo in (-273.15, t) (L at first), where f(lo) < v (f rises with
  //    w there, by (c) and the upward jump): w = t + (t - v) / sigma, sigma
  //    the secant's slope, which lies between the least slope of f on
  //    (lo, t) and the greatest secant slope to t: at least (CpAir + CIce X
  //    - 0.059 Xs(0)) / B on the ice side and (CpAir + CWater X - 0.559
  //    Xs(t)) / B on the water side (the terms of f' B left out are
  //    positive); at most f'(t) from lo on t's side of 0 degC (convex). For
  //    t > 0 the lower ends are L, whose secant is bounded from the corners,
  //    and the iterates below t of the third case, which are to lie above 0
  //    degC (their least bound is checked). So w lies in [wA, wB], the bounds from the
  //    corners with a relative slack of 1e-3 on the slopes (the rounding of
  //    a secant over lo close to t, at least 5e-9 K away, below).
  //  - wA lies beyond the pole of Xs (the computed ps(wA) >= 1.001 P), and
  //    wB <= 1000 degC: there Xs < 0 rises with w, and f' B = CpAir + X -
  //    0.559 Xs + Xs' (597.5 - 0.559 w) > 0, so f(w) <= f(wB), which is to
  //    lie below v and t by the margin: the lower end moves to w, which
  //    neither meets the residual test nor lies below TempMax.
  //  - From such an lo (f(lo) >= f(wA) > -3e6, Xs(wA) >= -623) the next
  //    iterate is t - (lo - t)(t - v) / (v - f(lo)) < t, at least (wA -
  //    t) 1e-4 / 3e6 below t: at or below -273.15 degC the iteration returns
  //    best; otherwise f there lies below v, the lower end moves to it, and
  //    the first case applies again.
  // So the upper end never moves, every iterate that can be returned lies
  // below t < WB, and nothing faults (f(hi) - f(lo) = v - f(lo) > 0).
  bool UpperEndStaysProved(double tA, double tB) const {
    constexpr Extended kSlopeSlack = 1e-3L;   // relative, on the secant slopes
    constexpr Extended kPoleRoom = 1.001L;    // ps(wA) / P at least
    constexpr Extended kFarEnd = 1000.0L;     // degC
    if (!waterSideAbove) return false;
    const std::optional<StretchEnds> ends = Opening(tA, tB);
    if (!ends) return false;
    const Extended vA = ends->vA;
    const Extended vB = ends->vB;
    const Extended B = s.CpAir + Extended(s.CpVapour) * s.X;
    // f' at tB is at most the slope from tB to tB + 1 (convex; across 0 degC
    // the balance jumps up, and below the dew point the water side lies
    // above the ice side's formula carried on), with tB + 1 below the dew
    // point and TempMax; on the ice side at most s0 as well.
    const double past = tB + 1.0;
    Extended most = tB <= 0.0 ? bounds.iceSlope : Extended(INFINITY);
    if (past <= s.TempMax) {
      const Extended fPast = proof.Balance(past, s.X);
      if (fPast <= Extended(past) - kMargin) most = std::min(most, fPast - vB);
    }
    Extended least =
        (s.CpAir + Extended(s.CIce) * s.X - (Extended(s.CIce) - s.CpVapour) * xs0) / B;
    if (tA > 0.0) {
      // Water side: every lower end but L lies in (0, t) (checked below), and
      // the secant from L is taken from the corners.
      const Extended xsB = HumidityFromPressure(s, s.Pressure, SaturationPressureOfBalance(s, tB));
      least = (s.CpAir + Extended(s.CWater) * s.X - (Extended(s.CWater) - s.CpVapour) * xsB) / B;
      const Extended fromLowEnd = (vB - fLowEnd) / (Extended(tA) - lowEnd);
      least = std::min(least, (vA - fLowEnd) / (Extended(tB) - lowEnd));
      most = std::max(most, fromLowEnd);
    }
    if (!(least > 0.0L && std::isfinite(most) && most >= least)) return false;
    least /= 1.0L + kSlopeSlack;
    most *= 1.0L + kSlopeSlack;
    const Extended wA = tA + (Extended(tA) - vB) / most;
    const Extended wB = tB + (Extended(tB) - vA) / least;
    if (!(wB <= kFarEnd)) return false;
    const double atA = std::nextafter(static_cast<double>(wA), -1.0);
    const double atB = std::nextafter(static_cast<double>(wB), 2000.0);
    if (!(SaturationPressureOfBalance(s, atA) >= kPoleRoom * s.Pressure)) return false;
    const Extended fFar = proof.Balance(atB, s.X);
    if (!(fFar <= std::min(vA, Extended(tA)) - kMargin)) return false;
    if (tB <= 0.0) return true;
    // The lower ends after the first: t - (lo - t)(t - v) / (v - f(lo)) for
    // lo in [wA, wB], f(lo) <= f(wB), at least this (less a slack).
    const Extended leftLow = tA - (Extended(atB) - tA) * ((Extended(tB) - vA) / (vA - fFar));
    return leftLow - kSlopeSlack > 0.0L;
  }

  // What every way of proof opens with, over trials tA <= tB below WB on
  // one side of 0 degC: (1), and (0) at tB, with the computed f at both ends
  // [degC]; nothing where either fails.
  struct StretchEnds {
    Extended vA;
    Extended vB;
  };
  std::optional<StretchEnds> Opening(double tA, double tB) const {
    if (!ready) return std::nullopt;
    if (!(tA >= s.TempMin && tA <= tB && tB < s.WB && (tA > 0.0 || tB <= 0.0))) return std::nullopt;
    if (!(bounds.fWetBulb >= (Extended(tB) + proof.tol) + kMargin)) return std::nullopt;  // (1)
    const Extended vA = proof.Balance(tA, s.X);
    const Extended vB = proof.Balance(tB, s.X);
    if (!(vB <= Extended(tB) - kMargin)) return std::nullopt;  // (0)
    return StretchEnds{vA, vB};
  }

  bool FirstStepProved(double tA, double tB) const {
    constexpr Extended kSlack = 1e-5L;  // degC, on the bounds of w1
    const std::optional<StretchEnds> ends = Opening(tA, tB);
    if (!ends) return false;
    const Extended vA = ends->vA;
    const Extended vB = ends->vB;
    const Extended u = -fLowEnd;
    if (!(u > 0.0L && vA + u > 0.0L)) return false;  // (2)
    const Extended hLowBound = lowEnd + (Extended(tA) - lowEnd) * ((tA + u) / (vB + u)) - kSlack;
    const Extended hHigh = lowEnd + (Extended(tB) - lowEnd) * ((tB + u) / (vA + u)) + kSlack;
    // (3'') On the ice side (hHigh <= 0, below WB), f lies above its tangent
    // at t, and t is where the chord from L carried past t meets w1: f(w1) -
    // t >= (f'(t) - sigma) (w1 - t), sigma = (v + u) / (t - L) the chord's
    // slope, f'(t) >= f'(tA) >= f(tA) - f(tA - 1) (convex), w1 - t = (t - v)
    // / sigma. At least the margin: the upper end moves to w1 < WB.
    if (hHigh <= 0.0L && hHigh < s.WB) {
      const Extended slopeAtA = vA - proof.Balance(tA - 1.0, s.X);
      const Extended sigmaMost = (vB + u) / (Extended(tA) - lowEnd);
      if ((slopeAtA - sigmaMost) * ((Extended(tA) - vB) / sigmaMost) >= kMargin) return true;
    }
    return UpperEndProved(hLowBound, hHigh, tB);
  }

  // (3), (3') and (4) for an iterate H in [hLowBound, hHigh] that the upper
  // end moves to, from a lower end at or below 0 degC (in (-273.15, 0]; or
  // above it, where (3) suffices, BelowFrom's case lo > 0),
  // every iterate before it being one that cannot be returned or one below
  // WB; trials up to tB.
  bool UpperEndProved(Extended hLowBound, Extended hHigh, double tB,
                      bool lowerEndAboveZero = false) const {
    // The double below the bound, so that f there is at most f(H).
    const double hLow = std::nextafter(static_cast<double>(hLowBound), -1.0);
    if (hHigh < s.WB && hLow > -s.KelvinOffset && (hLow > 0.0 || hHigh <= 0.0))  // (3')
      return proof.Balance(hLow, s.X) >= Extended(tB) + kMargin;
    if (!bounds.waterSide) return false;  // (3) and (4) rest on WB > 0
    if (!(hLow >= (Extended(tB) + proof.tol) + kMargin && hLow > 0.0 && hHigh <= s.TempMax))
      return false;  // (3)
    const Extended fH = proof.Balance(hLow, s.X);
    if (!(fH >= Extended(hLow) + kMargin)) return false;  // (3)
    if (lowerEndAboveZero) return true;  // BelowFrom with lo > 0
    if (!(fH - bounds.fIceZero >= bounds.iceSlope * hHigh)) return false;  // (4)
    const Extended from = std::max(Extended(hLow), Extended(s.WB));
    const Extended h = bounds.fIceZero >= 0.0L ? from : hHigh;
    const Extended q = (s.WB * fH + bounds.fIceZero * (h - s.WB) * (hHigh / h)) / hHigh;
    return q >= Extended(tB) + kMargin;  // (4)
  }

  // (6) Humid air as in (5), trials on one side of 0 degC, (0), (1):
  // the first step lands beyond the pole of Xs, the second just below t,
  // the third between the root and the pole, where the upper end moves.
  //  - w1 = t + (t - v) / sigma, sigma the secant from L, bounded from the
  //    corners: w1 in [w1A, w1B], with the computed ps(w1A) >= 1.001 P, w1B
  //    <= 1000 degC and f(w1B) below v and t by the margin, so that (as in
  //    (5)) f(w1) <= f(w1B): the lower end moves to w1, which cannot be
  //    returned;
  //  - l = t - (w1 - t)(t - v) / (v - f(w1)) < t, each factor bounded
  //    apart (f(w1) in [f(w1A), f(w1B)]): l in [lA, lB], lA > -273.15
  //    degC; f(l) < v, the lower end moves to l < t < WB;
  //  - w3 = t + (t - v) / sigma3, sigma3 the secant from l to t, on t's
  //    side of 0 degC (lA > 0 for t > 0), between f'(lA) (at least the
  //    slope of f from lA - 1, or from 0+, to lA: convex) and f'(tB) (as in
  //    (5)); then the upper end at w3 as in (3) and, for l <= 0, (4).
  // Each step is the false-position step of its bracket written about t
  // (L + (t - L)(t - f(L)) / (v - f(L)) = t + (t - v) / sigma). The slacks
  // cover the rounding: f(w1) >= -3e6 (Xs(w1) >= -623), so t - l >= 3e-9 K
  // and the computed secant from l carries a relative error below 1e-5.
  bool ThirdStepProved(double tA, double tB) const {
    constexpr Extended kSlopeSlack = 1e-3L;  // relative, on the secant slopes
    constexpr Extended kPoleRoom = 1.001L;   // ps(w1A) / P at least
    constexpr Extended kFarEnd = 1000.0L;    // degC
    if (!waterSideAbove) return false;
    const std::optional<StretchEnds> ends = Opening(tA, tB);
    if (!ends) return false;
    const Extended vA = ends->vA;
    const Extended vB = ends->vB;
    const Extended fromLowMost = ((vB - fLowEnd) / (Extended(tA) - lowEnd)) * (1.0L + kSlopeSlack);
    const Extended fromLowLeast = ((vA - fLowEnd) / (Extended(tB) - lowEnd)) / (1.0L + kSlopeSlack);
    if (!(fromLowLeast > 0.0L)) return false;
    const double w1A = std::nextafter(static_cast<double>(tA + (Extended(tA) - vB) / fromLowMost), -1.0);
    const double w1B =
        std::nextafter(static_cast<double>(tB + (Extended(tB) - vA) / fromLowLeast), 2000.0);
    if (!(w1B <= kFarEnd && SaturationPressureOfBalance(s, w1A) >= kPoleRoom * s.Pressure))
      return false;
    const Extended f1A = proof.Balance(w1A, s.X);
    const Extended f1B = proof.Balance(w1B, s.X);
    if (!(f1B <= std::min(vA, Extended(tA)) - kMargin)) return false;
    const Extended lA = tA - (Extended(w1B) - tA) * ((Extended(tB) - vA) / (vA - f1B)) - 1e-6L;
    const Extended lB = tB - (Extended(w1A) - tB) * ((Extended(tA) - vB) / (vB - f1A)) + 1e-6L;
    if (!(lA > -s.KelvinOffset + 1.0L && lB < tA)) return false;
    const double atA = std::nextafter(static_cast<double>(lA), -1000.0);
    const double past = tB + 1.0;
    if (!(past <= s.TempMax)) return false;
    const Extended fPast = proof.Balance(past, s.X);
    Extended least = 0.0L;
    Extended most = 0.0L;
    if (tB <= 0.0) {
      least = proof.Balance(atA, s.X) - proof.Balance(atA - 1.0, s.X);
      most = bounds.iceSlope;
      if (fPast <= Extended(past) - kMargin) most = std::min(most, fPast - vB);
    } else {
      // Water side: l in (0, t), where f is convex; f'(l) at least the
      // slope from max(l - 1, 0+) to l, f'(t) at most that from t to t + 1.
      if (!(atA > 0.0)) return false;
      const double before = std::max(atA - 1.0, kZeroPlus);
      least = (proof.Balance(atA, s.X) - proof.Balance(before, s.X)) / (Extended(atA) - before);
      most = fPast - vB;
    }
    least /= 1.0L + kSlopeSlack;
    most *= 1.0L + kSlopeSlack;
    if (!(least > 0.0L && most >= least)) return false;
    const Extended w3A = tA + (Extended(tA) - vB) / most;
    const Extended w3B = tB + (Extended(tB) - vA) / least;
    return UpperEndProved(w3A, w3B, tB, tA > 0.0);
  }
};

// Proved stretches of BeyondSaturationProof from trial `from` on, each the
// longest from its start by doubling and bisection, one after another up to
// the last trial with t + tol + margin <= f(WB, X) (and up to 0 degC for one
// that starts below it); the last trial of the last one, from - 1 when
// trial `from` is not proved.
std::int32_t ProvedBeyondSaturationFrom(const BeyondSaturationProof& beyond, const ScanGrid& g,
                                        std::int32_t from, std::int32_t end) {
  constexpr int kStretches = 64;
  const std::int32_t top =
      IndexAtOrBelow(g, (beyond.bounds.fWetBulb - beyond.proof.tol) - kMargin, end);
  const std::int32_t zero = IndexAtOrBelow(g, 0.0L, end);
  std::int32_t a = from;
  for (int round = 0; round < kStretches && a <= top; ++round) {
    const double tA = g.Value(a);
    const std::int32_t limit = tA <= 0.0 ? std::min(top, zero) : top;
    const std::int32_t room = limit - a + 1;
    if (room <= 0) break;
    // The stretch is extended by the way that proves its first trial.
    const BeyondSaturationProof::Way way = beyond.WayOf(tA, tA);
    if (way == BeyondSaturationProof::Way::kNone) break;
    const auto proved = [&](std::int32_t k) { return beyond.ProvedBy(way, tA, g.Value(a + k)); };
    std::int32_t lo = 0;     // proved
    std::int32_t hi = room;  // not proved, or past the room
    for (std::int32_t step = 1; lo + step < room; step *= 2) {
      if (!proved(lo + step)) {
        hi = lo + step;
        break;
      }
      lo += step;
    }
    if (hi == room && lo + 1 < room && proved(room - 1)) lo = room - 1;
    a += LastProvedIn(lo, hi, proved) + 1;
  }
  return a - 1;
}

// Pair 14: the last trial t at which f(w, X(t)) >= t + tol + margin (w:
// the WB, or 0+), estimated. That excess g(t) falls as t rises (X(t)
// rises); its root is found by Newton steps on the balance line at w, kept
// inside the bracket that the signs seen so far give (bisection where a
// step leaves it), from TempMin to the last trial or `top`. The slope of
// X(t) takes d ln ps / dt from the leading terms of the saturation exponent
// alone: an estimate.
template <class Humidity>
std::int32_t RelativeHumidityGuess(const MoistAirState& s, const ScanGrid& g, std::int32_t end,
                                   const BalanceLine& atWetBulb, Extended tol, Extended top,
                                   const Humidity& humidity) {
  if (end <= 0) return -1;
  Extended lo = g.start;
  Extended hi = std::min(Extended(g.Value(end - 1)), top);
  if (!(hi > lo)) return 0;
  const Extended ratio = Extended(s.MolarMassWater) / s.MolarMassAir;
  Extended t = std::clamp(Extended(s.WB), lo, hi);
  constexpr int kSteps = 12;
  for (int k = 0; k < kSteps; ++k) {
    const double X = humidity(static_cast<double>(t));
    const Extended f = atWetBulb.ValueAt(X);
    const Extended excess = f - ((t + tol) + kMargin);
    if (excess >= 0.0L) {
      lo = t;
    } else {
      hi = t;
    }
    const Extended T = Extended(s.KelvinOffset) + t;
    const Extended logSlope = 6790.1L / (T * T) - 5.02808L / T;  // d ln ps / dt, 1/K
    const Extended pv = s.Pressure * X / (ratio + X);
    const Extended dX = X * (s.Pressure / (s.Pressure - pv)) * logSlope;
    const Extended slope = atWetBulb.SlopeAt(X, f) * dX - 1.0L;  // dg/dt, < 0
    Extended next = t - excess / slope;
    if (!(next > lo && next < hi)) next = lo + (hi - lo) / 2;
    const bool done = std::fabs(next - t) < g.step / 4;
    t = next;
    if (done || hi - lo < g.step / 4) break;
  }
  return IndexAtOrBelow(g, t, end);
}

}  // namespace

std::int32_t LastSkippableTrial(std::int32_t pair, const MoistAirState& s, const ScanGrid& g,
                                std::int32_t end) {
  const Proof proof{s, WetBulbResidualTolerance(s)};
  switch (pair) {
    case kPairWbV:
      return LastSkippableVolumeTrial(s, g, end, proof);
    case kPairDbWb: {
      // For WB <= 0 < DB also the water side's balance at 0+ is to clear the
      // threshold (WaterSideClear), which falls as X rises too.
      const bool sameSide = proof.SameSide(s.DB);
      if (!(sameSide || (s.WB > -s.KelvinOffset && s.WB <= 0.0))) return -1;
      if (!(s.DB >= s.TempMin && s.DB <= s.TempMax)) return -1;
      // DB fixed, X rising along the grid. Proved at trial n*, the two
      // computed balances exceed their thresholds by the margin; for every
      // X <= X(n*) the exact ones are at least as large by (b), so the
      // computed ones exceed t and t + tol: each earlier trial is proved.
      // Both balances fall as X rises: the proof ends about where the first
      // of them reaches its threshold.
      const BalanceLine atDryBulb(s, s.DB, proof.PressureAt(s.DB));
      const Extended room = atDryBulb.HumidityWhere(Extended(s.DB) + kMargin);
      const BalanceLine atWetBulb(s, s.WB, proof.PressureAt(s.WB));
      const Extended threshold = (Extended(s.DB) + proof.tol) + kMargin;
      Extended below = atWetBulb.HumidityWhere(threshold);
      if (!sameSide) {
        const BalanceLine atZeroPlus(s, kZeroPlus, proof.PressureAt(kZeroPlus));
        below = std::min(below, atZeroPlus.HumidityWhere(threshold));
      }
      const std::int32_t last = ProvedNear(
          IndexAtOrBelow(g, std::min(room, below), end), end,
          [&](std::int32_t n) {
            const double X = g.Value(n);
            return (sameSide || proof.WaterSideClear(s.DB, X)) && proof.WetBulbBelow(s.DB, X);
          },
          s.WB > 0.0 ? 0 : kForwardProbes);
      // Then the trials up to about where f(WB, X) falls to DB + margin.
      const std::int32_t guess =
          IndexAtOrBelow(g, atWetBulb.HumidityWhere(Extended(s.DB) + kMargin), end);
      return ExtendedByFirstStep(proof, last, guess, end, [&](std::int32_t a, std::int32_t b) {
        return TrialBox{s.DB, s.DB, g.Value(a), g.Value(b)};
      });
    }
    case kPairRhWb: {
      // RH fixed, DB = t rising, X(t) = HumidityFromRelative(t, RH) never
      // decreasing along the grid (see pair 13 in monotone_courses.h). For
      // RH <= 99 every trial is at or below saturation with room: Xs - X >=
      // 0.01 Xs >= 6.1e-8 (Xs at -60 degC and 1,100 hPa, 6.6e-8 at 760
      // mmHg), so f(t, X) - t >= 1.7e-4 degC by
      // (a), far above the rounding error at such humidities. Proved at
      // t*, for t <= t* the exact f(WB, X(t)) >= f(WB, X(t*)) by (b) exceeds
      // t* + tol >= t + tol by the margin.
      if (!(s.RH >= 0.0 && s.RH <= 99.0)) return -1;
      if (!(s.WB > -s.KelvinOffset && s.WB <= s.TempMax)) return -1;  // SameSide never holds
      const auto humidity = [&](double t) {
        return ToDouble(HumidityFromRelative(s, t, s.RH));
      };
      // For WB <= 0 a trial above -0.001 degC is proved when also the water
      // side's balance at 0+ clears t + tol (WaterSideClear): f(0+, X(t))
      // falls as t rises, as f(WB, X(t)) does.
      const auto proved = [&](std::int32_t n) {
        const double t = g.Value(n);
        const double X = humidity(t);
        if (!(proof.SameSide(t) || proof.WaterSideClear(t, X))) return false;
        return proof.WetBulbBelow(t, X);
      };
      const BalanceLine atWetBulb(s, s.WB, proof.PressureAt(s.WB));
      const Extended top = g.Value(end - 1);
      std::int32_t first = RelativeHumidityGuess(s, g, end, atWetBulb, proof.tol, top, humidity);
      if (s.WB <= 0.0) {
        const BalanceLine atZeroPlus(s, kZeroPlus, proof.PressureAt(kZeroPlus));
        const std::int32_t zeroPlus =
            RelativeHumidityGuess(s, g, end, atZeroPlus, proof.tol, top, humidity);
        const std::int32_t iceSide =
            RelativeHumidityGuess(s, g, end, atWetBulb, proof.tol, -0.001L, humidity);
        first = std::max(std::min(first, zeroPlus), iceSide);
      }
      const std::int32_t last = ProvedNear(first, end, proved, s.WB > 0.0 ? 0 : kForwardProbes);
      // Then the trials up to about where f(WB, X(t)) falls to t + margin;
      // X(t) never decreases along the grid.
      const std::int32_t guess =
          RelativeHumidityGuess(s, g, end, atWetBulb, 0.0L, top, humidity);
      return ExtendedByFirstStep(proof, last, guess, end, [&](std::int32_t a, std::int32_t b) {
        const double tA = g.Value(a);
        const double tB = g.Value(b);
        return TrialBox{tA, tB, humidity(tA), humidity(tB)};
      });
    }
    case kPairXWb:
      return LastSkippableDewPointTrial(s, g, end, proof);
    default:
      return -1;
  }
}

TrialStretch SkippableStretchAboveDewPoint(const MoistAirState& s, const ScanGrid& g,
                                           std::int32_t first, std::int32_t end) {
  const Proof proof{s, WetBulbResidualTolerance(s)};
  const TrialStretch none{-1, -1};
  if (first < 0 || first >= end || !proof.HumidityInRange(s.X)) return none;
  // (1) Air at or below saturation with room: the computed f(t, X) >= t +
  // margin. The first such trial from `first` on, by bisection; the balance
  // less t rises with t on each side of 0 degC (the slope of Xs - X times
  // the factor of (a), as in (c)), so that this is a prefix but for the few
  // trials where the jump at 0 degC may end it for a while: a bisection that
  // lands there only leaves more trials to run.
  const auto saturationRoom = [&](std::int64_t n) {
    const double t = g.Value(static_cast<std::int32_t>(n));
    return ToDouble(DryBulbFromWetBulb(s, t, s.X)) >= Extended(t) + kMargin;
  };
  std::int32_t a = first;
  if (!saturationRoom(a)) {
    // Searched by doubling steps from `first`, then bisection.
    std::int64_t below = first;
    std::int64_t step = 1;
    while (below + step < end && !saturationRoom(below + step)) {
      below += step;
      step *= 2;
    }
    a = static_cast<std::int32_t>(
        FirstWhere(below + 1, std::min<std::int64_t>(below + step, end), saturationRoom));
  }
  if (a >= end) return none;
  // (2) The stretch a..b of trials proved like those of DB with WB: the
  // computed f(WB, X) >= t(b) + tol + margin, on WB's side of 0 degC (or
  // clear of the water side's balance, WaterSideClear). For a
  // trial t in between, Xs(t) - X >= Xs(t(a)) - X, so by (a) the exact
  // f(t, X) - t is at least 0.79 of the value at a (the factor r - (c -
  // CpVapour) t lies in [541.6, 680.8] over the range), far above rounding:
  // its bracket is proper and the proof of WetBulbBelow holds at t. The
  // computed f(WB, X) and f(0+, X) are one value each for the whole stretch,
  // and the stretch ends about where t + tol + margin reaches f(WB, X).
  const auto proved = [&](std::int32_t n) {
    const double t = g.Value(n);
    return (proof.SameSide(t) || proof.WaterSideClear(t, s.X)) && proof.WetBulbBelow(t, s.X);
  };
  if (!proved(a)) return none;
  const Extended fW = proof.Balance(s.WB, s.X);
  const std::int32_t guess = IndexAtOrBelow(g, (fW - proof.tol) - kMargin, end);
  const std::int32_t k = ProvedNear(guess - a, end - a,
                                    [&](std::int32_t k) { return proved(a + k); },
                                    s.WB > 0.0 ? 0 : kForwardProbes);
  // Then the trials up to about where t + margin reaches f(WB, X).
  const std::int32_t closer = IndexAtOrBelow(g, fW - kMargin, end);
  const std::int32_t last =
      ExtendedByFirstStep(proof, a + std::max(k, 0), closer, end,
                          [&](std::int32_t from, std::int32_t to) {
                            return TrialBox{g.Value(from), g.Value(to), s.X, s.X};
                          });
  return {a, last};
}

TrialStretches SkippableStretchesBeyondSaturation(const MoistAirState& s, const ScanGrid& g,
                                                 std::int32_t end) {
  TrialStretches found;
  const Proof proof{s, WetBulbResidualTolerance(s)};
  const BeyondSaturationProof beyond(s, proof);
  if (!beyond.ready || end <= 0) return found;
  const std::int32_t top = IndexAtOrBelow(g, (beyond.bounds.fWetBulb - proof.tol) - kMargin, end);
  const auto provedAt = [&](std::int32_t n) {
    const double t = g.Value(n);
    return beyond.Proved(t, t);
  };
  std::int32_t a = 0;
  while (a <= top && found.count < TrialStretches::kMost) {
    if (!provedAt(a)) {
      // The next proved trial, by doubling steps from a, then bisection back
      // towards the last trial that was not proved (a guess: the proved
      // trials need not form runs). The bisection keeps a proved index: one
      // where it found the proof, or the end it started from.
      std::int32_t notProved = a;
      std::int32_t step = 1;
      while (notProved + step <= top && !provedAt(notProved + step)) {
        notProved += step;
        step *= 2;
      }
      if (notProved + step > top) break;
      a = static_cast<std::int32_t>(
          FirstWhere(notProved + 1, notProved + step, [&](std::int64_t n) {
            return provedAt(static_cast<std::int32_t>(n));
          }));
    }
    const std::int32_t last = ProvedBeyondSaturationFrom(beyond, g, a, end);
    if (last < a) break;
    found.items[found.count++] = {a, last};
    a = last + 1;
  }
  return found;
}

}  // namespace vaporin::detail

namespace vaporin::detail {
namespace {

// Pair 4, DB with WB, beyond saturation: DB = t fixed, X rising along the
// grid above the saturation humidity at t. There f(t, X) < t, the bracket
// [-220 degC, t] is not proper, and the iteration extrapolates: its first
// step lands beyond the pole of Xs (ps = P, just above 100 degC), where f
// lies far below t, the next one below t, and so on, until a step lands
// between the root (where f = t, below the pole) and TempMax, the upper end
// moves there and the bracket is proper. Over a stretch of neighbouring
// trials these steps follow one course, and each step is bounded over the
// whole stretch from its corners:
//  - f(w, X) for fixed w is (a - b X) / (CpAir + CpVapour X), with a and b
//    fixed: monotone in X, so over X in [Xa, Xb] it lies between its values
//    at Xa and Xb;
//  - for fixed X it rises with w on each of three ranges: the ice side
//    (-273.15, 0] and the water side (0, TempMax] by (c), and beyond the
//    pole, where ps >= P + kPoleGap and w <= 1000 degC (Xs < 0 rising, f'
//    B = CpAir + X - 0.559 Xs + Xs' (597.5 - 0.559 w) > 0); there the
//    relative error of ps - P, and so of Xs, stays below 1e-7, and the
//    terms of f B in Xs have the sign of f B itself (negative, as (r - c w)
//    X > CpAir w): the computed f lies within kPoleError |f| and the
//    rounding of the exact one;
//  so over a box of w on one range and X in [Xa, Xb], the computed f lies
//  between the least corner value at the lower w and the greatest at the
//  upper w, widened by kBoxRounding (two roundings of the balance, each at
//  most about 1e-6 degC with |Xs| <= 2324 and B >= CpAir, see kMargin); a
//  fourth range lies between TempMax and the pole, clear of it
//  (BelowFromNearThePole), where f rises with w too and the widening adds
//  kPoleError of |f|;
//  - the step w = lo + (hi - lo)(t - fLo) / (fHi - fLo) is monotone in each
//    of its four arguments while hi - lo, t - fLo, fHi - t and fHi - fLo
//    keep their signs (its partial derivatives are (fHi - t) / (fHi - fLo),
//    (t - fLo) / (fHi - fLo), (hi - lo)(t - fHi) / (fHi - fLo)^2 and -(hi -
//    lo)(t - fLo) / (fHi - fLo)^2), so over boxes of the four on which they
//    do it lies between its least and greatest corner values; the solver's
//    rounded step lies within kIterateSlack of that.
// A step is followed when its box of f excludes t + (-tol, tol) (it meets
// the residual test at no trial) or its box of w lies below WB (the trials
// where it meets the test return it, and the stretch is proved when all
// do), when its box of f excludes t (the same end moves at every trial), its box of w is disjoint from every earlier iterate's and from
// the initial ends (so no bracket repeats: no stall, no cycle), and the
// residual of its iterate is decided against that of the best so far for
// every trial (the solver keeps the first of least residual). Nothing
// faults in those steps: every iterate lies on one of the three ranges
// (above -273.15 degC, clear of the pole) and fHi - fLo keeps its sign. At
// most kMostSteps steps are followed, far fewer than the solver's bound of
// 100; whether each iterate falls outside the bracket (below both ends or
// above both) is decided for every trial too, and so is the step at which
// the solver gives up, its 16th iterate outside, returning the best. The
// stretch is proved when that best lies below WB, or when earlier, after a
// step, every trial's bracket meets
// BelowFrom without its case above TempMax: best below WB, the computed
// f(lo) < t < f(hi), -273.15 < lo < hi <= TempMax, and hi < WB or (WB > 0,
// lo > 0 and f(WB, X) >= t + tol + margin, taken at Xa and Xb with a second
// margin for the rounding at the X between them). Then every result the
// trial can still give lies below WB and nothing faults: the trial fails the
// test, as in the plain scan.
struct HumidityStretchProof {
  const MoistAirState& s;
  const Proof& proof;
  double t;       // DB, degC
  double lowEnd;  // L, degC

  static constexpr int kMostSteps = kWetBulbOutsideLimit;
  // degC: two roundings of the computed balance, each at most about 1e-6
  // degC (kMargin), with room.
  static constexpr Extended kBoxRounding = 1e-5L;
  static constexpr Extended kIterateSlack = 1e-9L;  // degC, plus 1e-15 relative
  static constexpr Extended kFarEnd = 1000.0L;      // degC

  struct Range {
    Extended low, high;
    bool Below(const Range& o) const { return high < o.low; }
    bool Disjoint(const Range& o) const { return Below(o) || o.Below(*this); }
  };

  // The computed balances f(w, X) for w in `w` and X in [xa, xb]; false
  // when w is not on one of the three ranges.
  bool BalanceBounds(const Range& w, double xa, double xb, Range& f) const {
    const double wl = std::nextafter(static_cast<double>(w.low), -INFINITY);
    const double wh = std::nextafter(static_cast<double>(w.high), INFINITY);
    if (!(std::isfinite(wl) && std::isfinite(wh) && wl <= wh)) return false;
    const bool ice = wl > -s.KelvinOffset + 1.0 && wh <= 0.0;
    const bool water = wl > 0.0 && wh <= s.TempMax;
    bool beyond = false;
    bool nearPole = false;
    if (!ice && !water && wl > s.TempMax) {
      beyond = wh <= kFarEnd && proof.PressureAt(wl) - Extended(s.Pressure) >= kPoleGap;
      // Between TempMax and the pole, clear of it (BelowFromNearThePole): f
      // rises with w, its computed value within kPoleError of the exact one.
      nearPole = !beyond && Extended(s.Pressure) - proof.PressureAt(wh) >= kPoleGap;
    }
    if (!(ice || water || beyond || nearPole)) return false;
    f.low = std::min(proof.Balance(wl, xa), proof.Balance(wl, xb));
    f.high = std::max(proof.Balance(wh, xa), proof.Balance(wh, xb));
    const Extended error = nearPole || beyond
                               ? kPoleError * std::max(std::fabs(f.low), std::fabs(f.high))
                               : 0.0L;
    f.low -= kBoxRounding + error;
    f.high += kBoxRounding + error;
    return std::isfinite(f.low) && std::isfinite(f.high);
  }

  static Range StepBounds(const Range& lo, const Range& fLo, const Range& hi, const Range& fHi,
                          Extended t) {
    Extended least = INFINITY;
    Extended most = -INFINITY;
    for (int k = 0; k < 16; ++k) {
      const Extended l = (k & 1) ? lo.high : lo.low;
      const Extended fl = (k & 2) ? fLo.high : fLo.low;
      const Extended h = (k & 4) ? hi.high : hi.low;
      const Extended fh = (k & 8) ? fHi.high : fHi.low;
      const Extended w = ((h - l) * (t - fl)) / (fh - fl) + l;
      least = std::min(least, w);
      most = std::max(most, w);
    }
    return {least - (kIterateSlack + std::fabs(least) * 1e-15L),
            most + (kIterateSlack + std::fabs(most) * 1e-15L)};
  }

  // Whether every trial with X in [xa, xb] fails the test without a fault.
  bool Proved(double xa, double xb) const {
    const Extended T = t;
    const Extended tol = proof.tol;
    const Range initialLo{lowEnd, lowEnd};
    const Range initialHi{T, T};
    Range lo = initialLo;
    Range hi = initialHi;
    Range fLo{0, 0};
    Range fHi{0, 0};
    if (!BalanceBounds(lo, xa, xb, fLo) || !BalanceBounds(hi, xa, xb, fHi)) return false;
    if (!(fHi.high < T && fLo.high < T)) return false;  // beyond saturation at every trial
    std::array<Range, kMostSteps> iterates{};
    Range best{0, 0};         // the best iterate's w
    Range bestResidual{0, 0};
    int outside = 0;
    for (int step = 0; step < kMostSteps; ++step) {
      // The four differences keep their signs over the boxes.
      if (!(lo.Disjoint(hi) && fLo.Disjoint(fHi) && fLo.Disjoint(initialHi) &&
            fHi.Disjoint(initialHi)))
        return false;
      const Range w = StepBounds(lo, fLo, hi, fHi, T);
      Range f{0, 0};
      if (!BalanceBounds(w, xa, xb, f)) return false;
      // An iterate that may meet the residual test is returned by the trials
      // where it does: it is to lie below WB. Where it does not, the end it
      // moves is to be the same for every trial.
      const bool mayMeet = f.low < T + tol && f.high > T - tol;
      if (mayMeet && !(w.high < s.WB)) return false;
      if (f.low > T - tol && f.high < T + tol) return true;  // met at every trial
      if (!(f.high < T || f.low > T)) return false;
      if (w.Disjoint(initialLo) && w.Disjoint(initialHi)) {
        for (int k = 0; k < step; ++k)
          if (!w.Disjoint(iterates[k])) return false;
      } else {
        return false;
      }
      iterates[step] = w;
      // Outside the bracket: below both ends or above both.
      const Range& lower = lo.Below(hi) ? lo : hi;
      const Range& upper = lo.Below(hi) ? hi : lo;
      if (w.Below(lower) || upper.Below(w)) {
        ++outside;
      } else if (!(lower.Below(w) && w.Below(upper))) {
        return false;
      }
      const Range residual = f.high < T ? Range{T - f.high, T - f.low} : Range{f.low - T, f.high - T};
      if (step == 0 || residual.Below(bestResidual)) {
        best = w;
        bestResidual = residual;
      } else if (!bestResidual.Below(residual)) {
        return false;  // which is the best depends on the trial
      }
      if (f.high < T) {
        lo = w;
        fLo = f;
      } else {
        hi = w;
        fHi = f;
      }
      if (BracketProved(lo, fLo, hi, fHi, best, xa, xb)) return true;
      if (outside >= kWetBulbOutsideLimit) return best.high < s.WB;
    }
    return false;
  }

  bool BracketProved(const Range& lo, const Range& fLo, const Range& hi, const Range& fHi,
                     const Range& best, double xa, double xb) const {
    const Extended T = t;
    if (!(best.high < s.WB && fLo.high < T && fHi.low > T)) return false;
    if (hi.low > s.TempMax) return NearThePole(lo, hi, fHi, xa, xb);
    if (!(lo.low > -s.KelvinOffset && lo.Below(hi) && hi.high <= s.TempMax)) return false;
    if (hi.high < s.WB) return true;
    if (!(s.WB > 0.0 && lo.low > 0.0)) return false;
    const Extended threshold = (T + proof.tol) + 2.0L * kMargin;
    return proof.Balance(s.WB, xa) >= threshold && proof.Balance(s.WB, xb) >= threshold;
  }

  // The upper end between TempMax and the pole at every trial (its box
  // bounded there by BalanceBounds, fHi widened by the error there): the
  // test of BelowFromNearThePole from bounds over the stretch. The balances
  // at WB and 0 degC and the ice side's slope bound are monotone in X (each
  // a quotient of two linear functions of X), so their extremes lie at Xa
  // and Xb; a second margin covers the rounding at the X between.
  bool NearThePole(const Range& lo, const Range& hi, const Range& fHi, double xa,
                   double xb) const {
    if (!(lo.low > 0.0L || lo.high <= 0.0L)) return false;
    MoistAirState atA = s;
    MoistAirState atB = s;
    atA.X = xa;
    atB.X = xb;
    DewPointScanBounds a{};
    DewPointScanBounds b{};
    if (!DewPointScanBoundsOf(atA, a) || !DewPointScanBoundsOf(atB, b)) return false;
    const Extended fHiMost = std::max(std::fabs(fHi.low), std::fabs(fHi.high));
    const NearThePoleEnds ends{t,
                               lo.low,
                               hi.high,
                               fHi.low,
                               kPoleError * fHiMost,
                               s.WB,
                               proof.tol,
                               std::min(a.fWetBulb, b.fWetBulb) - kMargin,
                               std::max(a.fIceZero, b.fIceZero) + kMargin,
                               std::min(a.fIceZero, b.fIceZero) - kMargin,
                               std::max(a.iceSlope, b.iceSlope)};
    return NearThePoleHolds(s, ends);
  }
};

}  // namespace

HumidityScanStretches SkippableHumidityStretchesBeyondSaturation(const MoistAirState& s,
                                                                 const ScanGrid& g,
                                                                 std::int32_t first,
                                                                 std::int32_t end) {
  HumidityScanStretches found;
  const Proof proof{s, WetBulbResidualTolerance(s)};
  if (!(s.DB >= s.TempMin && s.DB <= s.TempMax && s.WB > -s.KelvinOffset &&
        s.WB <= s.TempMax) ||
      first < 0 || first >= end)
    return found;
  // Only where the scan reaches saturation at DB within a few trials of
  // `first`: elsewhere the answer comes before any trial beyond saturation,
  // and a search past it would cost more than the trials it skips.
  constexpr std::int32_t kNearSaturation = 64;
  const std::int32_t probe = std::min(first + kNearSaturation, end - 1);
  if (!(proof.Balance(s.DB, g.Value(probe)) < Extended(s.DB))) return found;
  const HumidityStretchProof stretch{s, proof, s.DB, LowerBracketEnd(s)};
  const auto proved = [&](std::int32_t a, std::int32_t b) {
    const double xa = g.Value(a);
    const double xb = g.Value(b);
    return proof.HumidityInRange(xa) && proof.HumidityInRange(xb) && stretch.Proved(xa, xb);
  };
  // Stretches follow one another with slowly changing lengths: each is
  // tried first with the length of the one before, doubled while that
  // holds, halved until it holds. A trial not proved alone is passed by
  // doubling steps to the next one proved alone (a guess: the trials
  // between still run), up to kGiveUp trials on, after which the rest runs.
  constexpr std::int32_t kGiveUp = 1 << 22;
  constexpr std::int32_t kLongest = 1 << 22;
  constexpr std::size_t kRounds = 4 * kStretchesOfHumidityScan;
  std::int32_t a = first;
  std::int32_t length = 1;
  for (std::size_t round = 0;
       round < kRounds && a < end && found.size() < kStretchesOfHumidityScan; ++round) {
    length = std::min(length, end - a);
    while (length > 0 && !proved(a, a + length - 1)) length /= 2;
    if (length == 0) {
      std::int32_t step = 1;
      while (step <= kGiveUp && a + step < end && !proved(a + step, a + step)) step *= 2;
      if (step > kGiveUp || a + step >= end) break;
      // Back towards the last trial not proved alone, by bisection: a
      // trial proved alone is kept.
      std::int32_t notProved = a + step / 2;
      std::int32_t alone = a + step;
      while (alone - notProved > 1) {
        const std::int32_t mid = notProved + (alone - notProved) / 2;
        if (proved(mid, mid)) {
          alone = mid;
        } else {
          notProved = mid;
        }
      }
      a = alone;
      length = 1;
      continue;
    }
    while (length < kLongest && a + 2 * length <= end && proved(a, a + 2 * length - 1))
      length *= 2;
    found.push_back({a, a + length - 1});
    a += length;
  }
  return found;
}

}  // namespace vaporin::detail
