// The wet-bulb temperature at the trials of the scans that compare it with an
// entered WB. Internal to the engine.
#pragma once

#include "engine/detail/fault_status.h"
#include "engine/moist_air.h"

namespace vaporin {

// What a wet-bulb result is for: a value to show or to compare, or a trial of
// the dry-bulb scan for X with WB.
enum class WetBulbUse { kValue, kDewPointScanTrial };

// WetBulbOf(s, t, X) at a trial of the dry-bulb scan for X with WB. The same
// result wherever the iteration ends by its residual test below TempMax, and
// for air at or below saturation. For a trial beyond saturation (t below the
// dew point of X) where the iteration gives up, extrapolates to absolute zero
// or meets its test at or above TempMax, the result is an iterate below the
// dew point of X, or t: below the wet-bulb temperature of every state of that
// X at or below saturation, so that the scan goes on to the state it seeks.
double WetBulbOfDewPointScanTrial(const MoistAirState& s, double t, double X);

// WetBulbOf(s, t, X) at a trial of the humidity scan for WB with V, t being
// the dry-bulb temperature of that volume. Above TempMax the saturation
// humidity is negative and the iteration there ends with an error (its
// iterates extrapolated below absolute zero) or at a root of no state; no
// state of the range has such a t, so the trial gives the lower bracket end,
// TempMin - (TempMax - TempMin), which the scan passes.
double WetBulbOfVolumeScanTrial(const MoistAirState& s, double t, double X);

namespace detail {

// What the scan for X with WB knows of its entries (the record's X and WB),
// so that a trial below the dew point of X may end as soon as the ends of
// its bracket prove its result below WB (the proof is in wet_bulb_skip.cpp).
// Balances are the computed DryBulbFromWetBulb at X, in degC.
struct DewPointScanBounds {
  const MoistAirState* s;
  double WB;          // degC, in (-273.15, TempMax]
  bool waterSide;     // WB > 0
  Extended tol;       // the wet-bulb solver's residual tolerance, degC
  Extended fWetBulb;  // the balance at WB
  Extended fIceZero;  // the balance at 0 degC, on the ice side
  Extended iceSlope;  // a bound on the slope of the ice side's balance, K per K

  // Whether every result that an iteration beyond saturation at trial t
  // can still return from the bracket lo, hi (f(lo) = fLo, f(hi) = fHi),
  // `best` being what it returns now, lies below WB (and whether, but for
  // iterates above TempMax, it can fault no more).
  bool BelowFrom(double t, double lo, double fLo, double hi, double fHi, double best) const;

  // The same, for a bracket whose upper end lies between TempMax and the
  // pole of Xs (ps = P), best below WB and f(lo) < t < f(hi) being known;
  // every later iterate lies below the upper end, so nothing faults.
  bool BelowFromNearThePole(double t, double lo, double hi, double fHi) const;
};

// The test of BelowFromNearThePole from bounds that hold for every trial of
// a stretch: the least lower end (all of them on its side of 0 degC), the
// greatest upper end, the least exact balance there, the error it allows
// for, and the extremes of the trial's balances at WB and 0 degC and of the
// ice side's slope bound.
struct NearThePoleEnds {
  Extended t, lo, hi, fHiLeast, error;
  Extended WB, tol, fWetBulbLeast, fIceZeroMost, fIceZeroLeast, iceSlopeMost;
};
bool NearThePoleHolds(const MoistAirState& s, const NearThePoleEnds& ends);

// The computed balance at w between TempMax and the pole carries a relative
// error below kPoleError (and the margin) where P - ps(w) >= kPoleGap.
inline constexpr Extended kPoleGap = 1e-4L;   // mmHg
inline constexpr Extended kPoleError = 1e-6L;  // relative

// The bounds for the record's X and WB; false when WB is not in (-273.15,
// TempMax] or X is outside [0, HumidityMax].
bool DewPointScanBoundsOf(const MoistAirState& s, DewPointScanBounds& bounds);

// AtLeast(WetBulbOfDewPointScanTrial(s, t, X), b.WB) for the X and WB of
// `b`: the same answer, where the trial's iteration beyond saturation may
// end early, proved below WB, and so also where the plain iteration would
// go on to a fault.
bool DewPointScanTrialReaches(const MoistAirState& s, double t, double X,
                              const DewPointScanBounds& b);

// AtLeast(WetBulbOf(s, s.DB, s.X), s.WB), the test of a trial of the
// humidity scan for DB with WB (the record holding the trial's X): the same
// answer and the same fault, where an iteration whose bracket is not proper
// may end early, once its result is proved below WB and nothing can fault
// any more.
bool HumidityScanTrialReaches(const MoistAirState& s);
// The iteration's result behind that test; `plain` tells whether it ran to
// its own end, so that the result is WetBulbOf(s, s.DB, s.X) itself (an
// iteration ended early gives a value below WB, not that one).
double HumidityScanTrialWetBulb(const MoistAirState& s, bool& plain);

// Iterates of a proper bracket stay inside it. Where the bracket is not
// proper, the wet-bulb iteration gives up (returning its iterate of least
// residual) once this many iterates have fallen outside it: the iteration
// wanders.
inline constexpr int kWetBulbOutsideLimit = 16;

// TempMin - (TempMax - TempMin), -220 degC, where the saturation pressure is
// 0: the lower end of the wet-bulb solver's initial bracket. Unchecked: the
// bounds are temperatures (-60 and 100 degC), whose difference cannot
// overflow.
inline double LowerBracketEnd(const MoistAirState& s) {
  return ToDoubleUnchecked(Extended(s.TempMin) - (Extended(s.TempMax) - s.TempMin));
}

// The wet-bulb solver's residual tolerance on the dry-bulb balance [degC]:
// the record's factor times 0.05 degC. Unchecked: that product cannot
// overflow.
inline double WetBulbResidualTolerance(const MoistAirState& s) {
  return ToDoubleUnchecked(s.WetBulbTolerance * 0.05L);
}

}  // namespace detail

}  // namespace vaporin
