#include "state_solver.h"

#include <cfenv>
#include <cmath>
#include <cstdint>

#include "arithmetic_error.h"
#include "fault_status.h"
#include "float_faults.h"
#include "scan_watch.h"
#include "wet_bulb.h"
#include "wet_bulb_scan_trial.h"

namespace vaporin {
namespace {

// Grid of the two scans. Doubles, like every stored value: the trial
// start + n * step is formed from these exact binary values.
constexpr double kHumidityStep = 0.000005;   // kg/kg'
constexpr double kTemperatureStep = 0.005;   // degC
constexpr double kPercent = 0.01;            // % to fraction

// Trial n of a scan: n exactly, times the step, plus the start, in extended
// precision; rounded once, when stored.
inline double Trial(double start, std::int32_t n, double step) {
  return static_cast<double>(static_cast<Extended>(n) * step + start);
}

// A comparison with a not-a-number value is an invalid operation, never a
// reason to go on scanning.
inline void CheckOrdered(Extended computed, double entered) {
  if (std::isnan(computed) || std::isnan(entered)) ThrowInvalidOperation();
}
inline bool AtLeast(Extended computed, double entered) {
  CheckOrdered(computed, entered);
  return computed >= entered;
}
inline bool AtMost(Extended computed, double entered) {
  CheckOrdered(computed, entered);
  return computed <= entered;
}
inline bool Above(Extended computed, double entered) {
  CheckOrdered(computed, entered);
  return computed > entered;
}

// Absolute humidity of air at t [degC] and RH [%]: the saturation pressure
// times RH, then times the percent factor, passed on as a double.
Extended HumidityFromRelative(const MoistAirState& s, double t, double rh) {
  const double pv = detail::ToDouble(SaturationPressure(s, t) * rh * kPercent);
  return HumidityFromPressure(s, s.Pressure, pv);
}

// Trials of each grid: the first index whose value is not below the bound.
constexpr double kHumidityTrials = 464788127.0;
constexpr double kTemperatureTrials = 32000.0;

// The scan over a grid: the scanned member holds trial n while `meets` tests
// it. Ends at the first trial that meets the test (true) or at the first
// trial that is not below the bound, which is never evaluated (false).
template <class Meets>
bool Scan(double& member, double start, double step, double bound,
          detail::ScanWatch& watch, Meets meets) {
  member = start;
  for (std::int32_t n = 1;; ++n) {
    if (member >= bound) return false;
    watch.Poll(n - 1);
    if (meets()) return true;
    member = Trial(start, n, step);
  }
}

bool HumidityScan(MoistAirState& s, detail::ScanWatch& watch, auto meets) {
  return Scan(s.X, s.HumidityMin, kHumidityStep, s.HumidityMax, watch, meets);
}
bool DryBulbScan(MoistAirState& s, detail::ScanWatch& watch, auto meets) {
  return Scan(s.DB, s.TempMin, kTemperatureStep, s.TempMax, watch, meets);
}

// The humidity scan has up to 464,788,127 trials, so where a trial is a
// single rational relation (pairs 3 and 5) it runs as a tight loop over
// `stopsAt`: the relation's own formula, without its fault handling, so the
// same extended values, with no call and no flag read per trial. Its
// candidates are confirmed by `meets`, the checked trial on the member: trial
// 0 always (a fault that does not depend on the trial shows there, at once),
// and each trial at which `stopsAt` holds (written to hold for an unordered
// result too, so that a not-a-number reaches the checked comparison). The
// fault flags are read once per block; a block that raised one is run again
// trial by trial through `meets`, which throws at the trial that faults.
template <class StopsAt, class Meets>
bool FastHumidityScan(MoistAirState& s, detail::ScanWatch& watch, StopsAt stopsAt,
                      Meets meets) {
  constexpr std::int32_t kBlock = 1 << 20;
  constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
  const double start = s.HumidityMin;
  const double bound = s.HumidityMax;

  s.X = start;
  if (s.X >= bound) return false;
  watch.Poll(0);
  if (meets()) return true;
  std::int32_t n = 1;
  for (;;) {
    const std::int32_t blockBegin = n;
    watch.Poll(n);
    ClearFloatFaults();
    // Trial n of the block where the loop left it: either not below the
    // bound, or a candidate for the stop test.
    double x = 0.0;
    bool ended = false;
    for (std::int32_t left = kBlock; left > 0; --left, ++n) {
      x = Trial(start, n, kHumidityStep);
      if (x >= bound || stopsAt(x)) {
        ended = true;
        break;
      }
    }
    if (std::fetestexcept(kFaults) != 0) {
      // Replay the block through the checked trial; go on plainly from there.
      ClearFloatFaults();
      for (std::int32_t k = blockBegin;; ++k) {
        s.X = Trial(start, k, kHumidityStep);
        if (s.X >= bound) return false;
        if (meets()) return true;
      }
    }
    if (ended) {
      s.X = x;
      if (x >= bound) return false;
      if (meets()) return true;
      ++n;  // a candidate the checked trial rejects: scan on past it
    }
  }
}

void Refuse(MoistAirState& s, double firstValue, double secondValue,
            RefusalNotice* notice) {
  s.H = firstValue;
  s.WB = secondValue;
  s.DB = 0.0;
  s.RH = 0.0;
  s.H = 0.0;
  s.V = 0.0;
  if (notice != nullptr) notice->ShowRefusal(kRefusalText, kRefusalCaption);
}

// The fifteen cases on `s`; `watch` polls the scans.
SolveOutcome Solve(MoistAirState& s, std::int32_t pairCode, double firstValue,
                   double secondValue, RefusalNotice* notice, detail::ScanWatch& watch) {
  bool found = false;
  switch (pairCode) {
    case 1:  // DB, RH
      s.DB = firstValue;
      s.RH = secondValue;
      s.X = detail::ToDouble(HumidityFromRelative(s, s.DB, s.RH));
      s.H = detail::ToDouble(EnthalpyOf(s, s.DB, s.X));
      s.V = detail::ToDouble(SpecificVolumeOf(s, s.DB, s.X));
      s.WB = WetBulbOf(s, s.DB, s.X);
      return SolveOutcome::kClosedForm;
    case 2:  // DB, X
      s.DB = firstValue;
      s.X = secondValue;
      s.H = detail::ToDouble(EnthalpyOf(s, s.DB, s.X));
      s.RH = detail::ToDouble(RelativeHumidityOf(s, s.DB, s.X));
      s.V = detail::ToDouble(SpecificVolumeOf(s, s.DB, s.X));
      s.WB = WetBulbOf(s, s.DB, s.X);
      return SolveOutcome::kClosedForm;
    case 3: {  // DB, H: humidity scan on the enthalpy
      s.DB = firstValue;
      s.H = secondValue;
      // A copy no trial writes to: the DB terms of the enthalpy stay the same
      // extended values in registers across the loop.
      const MoistAirState c = s;
      found = FastHumidityScan(
          s, watch, [&c](double x) { return !(detail::EnthalpyFormula(c, c.DB, x) < c.H); },
          [&] { return AtLeast(EnthalpyOf(s, s.DB, s.X), s.H); });
      s.RH = detail::ToDouble(RelativeHumidityOf(s, s.DB, s.X));
      s.V = detail::ToDouble(SpecificVolumeOf(s, s.DB, s.X));
      s.WB = WetBulbOf(s, s.DB, s.X);
      return found ? SolveOutcome::kFound : SolveOutcome::kAtBound;
    }
    case 4:  // DB, WB: humidity scan on the wet-bulb temperature
      s.DB = firstValue;
      s.WB = secondValue;
      found = HumidityScan(s, watch, [&] { return AtLeast(WetBulbOf(s, s.DB, s.X), s.WB); });
      s.H = detail::ToDouble(EnthalpyOf(s, s.DB, s.X));
      s.RH = detail::ToDouble(RelativeHumidityOf(s, s.DB, s.X));
      s.V = detail::ToDouble(SpecificVolumeOf(s, s.DB, s.X));
      return found ? SolveOutcome::kFound : SolveOutcome::kAtBound;
    case 5: {  // DB, V: humidity scan on the temperature of the volume
      s.DB = firstValue;
      s.V = secondValue;
      // Likewise the numerator (V * Pressure) * 10000.
      const MoistAirState c = s;
      found = FastHumidityScan(
          s, watch,
          [&c](double x) { return !(detail::TemperatureFromVolumeFormula(c, c.V, x) > c.DB); },
          [&] { return AtMost(TemperatureFromVolume(s, s.V, s.X), s.DB); });
      s.H = detail::ToDouble(EnthalpyOf(s, s.DB, s.X));
      s.RH = detail::ToDouble(RelativeHumidityOf(s, s.DB, s.X));
      s.WB = WetBulbOf(s, s.DB, s.X);
      return found ? SolveOutcome::kFound : SolveOutcome::kAtBound;
    }
    case 12:  // RH, X
      s.RH = firstValue;
      s.X = secondValue;
      found = DryBulbScan(s, watch, [&] { return AtMost(RelativeHumidityOf(s, s.DB, s.X), s.RH); });
      s.H = detail::ToDouble(EnthalpyOf(s, s.DB, s.X));
      s.V = detail::ToDouble(SpecificVolumeOf(s, s.DB, s.X));
      s.WB = WetBulbOf(s, s.DB, s.X);
      return found ? SolveOutcome::kFound : SolveOutcome::kAtBound;
    case 13:  // RH, H; H is replaced by the enthalpy of the found state
      s.RH = firstValue;
      s.H = secondValue;
      found = DryBulbScan(s, watch, [&] {
        s.X = detail::ToDouble(HumidityFromRelative(s, s.DB, s.RH));
        return AtLeast(EnthalpyOf(s, s.DB, s.X), s.H);
      });
      s.H = detail::ToDouble(EnthalpyOf(s, s.DB, s.X));
      s.V = detail::ToDouble(SpecificVolumeOf(s, s.DB, s.X));
      s.WB = WetBulbOf(s, s.DB, s.X);
      return found ? SolveOutcome::kFound : SolveOutcome::kAtBound;
    case 14:  // RH, WB
      s.RH = firstValue;
      s.WB = secondValue;
      found = DryBulbScan(s, watch, [&] {
        s.X = detail::ToDouble(HumidityFromRelative(s, s.DB, s.RH));
        return AtLeast(WetBulbOf(s, s.DB, s.X), s.WB);
      });
      s.H = detail::ToDouble(EnthalpyOf(s, s.DB, s.X));
      s.V = detail::ToDouble(SpecificVolumeOf(s, s.DB, s.X));
      return found ? SolveOutcome::kFound : SolveOutcome::kAtBound;
    case 15:  // RH, V
      s.RH = firstValue;
      s.V = secondValue;
      found = DryBulbScan(s, watch, [&] {
        s.X = detail::ToDouble(HumidityFromRelative(s, s.DB, s.RH));
        return AtLeast(SpecificVolumeOf(s, s.DB, s.X), s.V);
      });
      s.H = detail::ToDouble(EnthalpyOf(s, s.DB, s.X));
      s.WB = WetBulbOf(s, s.DB, s.X);
      return found ? SolveOutcome::kFound : SolveOutcome::kAtBound;
    case 23:  // X, H
      s.X = firstValue;
      s.H = secondValue;
      s.DB = detail::ToDouble(TemperatureFromEnthalpy(s, s.H, s.X));
      s.RH = detail::ToDouble(RelativeHumidityOf(s, s.DB, s.X));
      s.WB = WetBulbOf(s, s.DB, s.X);
      s.V = detail::ToDouble(SpecificVolumeOf(s, s.DB, s.X));
      return SolveOutcome::kClosedForm;
    case 24:  // X, WB
      s.X = firstValue;
      s.WB = secondValue;
      found = DryBulbScan(s, watch, [&] { return AtLeast(WetBulbOfDewPointScanTrial(s, s.DB, s.X), s.WB); });
      s.H = detail::ToDouble(EnthalpyOf(s, s.DB, s.X));
      s.RH = detail::ToDouble(RelativeHumidityOf(s, s.DB, s.X));
      s.V = detail::ToDouble(SpecificVolumeOf(s, s.DB, s.X));
      return found ? SolveOutcome::kFound : SolveOutcome::kAtBound;
    case 25:  // X, V
      s.X = firstValue;
      s.V = secondValue;
      found = DryBulbScan(s, watch, [&] { return AtLeast(SpecificVolumeOf(s, s.DB, s.X), s.V); });
      s.H = detail::ToDouble(EnthalpyOf(s, s.DB, s.X));
      s.RH = detail::ToDouble(RelativeHumidityOf(s, s.DB, s.X));
      s.WB = WetBulbOf(s, s.DB, s.X);
      return found ? SolveOutcome::kFound : SolveOutcome::kAtBound;
    case 34:  // H, WB: not solvable on this chart
      Refuse(s, firstValue, secondValue, notice);
      return SolveOutcome::kRefused;
    case 35:  // H, V
      s.H = firstValue;
      s.V = secondValue;
      found = DryBulbScan(s, watch, [&] {
        s.X = detail::ToDouble(HumidityFromEnthalpy(s, s.H, s.DB));
        return AtLeast(SpecificVolumeOf(s, s.DB, s.X), s.V);
      });
      s.RH = detail::ToDouble(RelativeHumidityOf(s, s.DB, s.X));
      s.WB = WetBulbOf(s, s.DB, s.X);
      return found ? SolveOutcome::kFound : SolveOutcome::kAtBound;
    case 45:  // WB, V; the trial dry-bulb temperature is a temporary
      s.WB = firstValue;
      s.V = secondValue;
      found = HumidityScan(s, watch, [&] {
        const double t = detail::ToDouble(TemperatureFromVolume(s, s.V, s.X));
        return Above(WetBulbOfVolumeScanTrial(s, t, s.X), s.WB);
      });
      s.DB = detail::ToDouble(TemperatureFromVolume(s, s.V, s.X));
      s.H = detail::ToDouble(EnthalpyOf(s, s.DB, s.X));
      s.RH = detail::ToDouble(RelativeHumidityOf(s, s.DB, s.X));
      return found ? SolveOutcome::kFound : SolveOutcome::kAtBound;
    default:
      return SolveOutcome::kIgnored;
  }
}

}  // namespace

void SolveState(MoistAirState& s, std::int32_t pairCode, double firstValue,
                double secondValue, RefusalNotice* notice) {
  detail::ScanWatch unwatched(nullptr, 1.0);
  Solve(s, pairCode, firstValue, secondValue, notice, unwatched);
}

SolveOutcome SolveState(MoistAirState& s, std::int32_t pairCode, double firstValue,
                        double secondValue, RefusalNotice* notice,
                        const SolveControl& control) {
  // Solved on a copy: a cancelled solve leaves the caller's record as it was.
  MoistAirState work = s;
  detail::ScanWatch watch(&control, pairCode == 3 || pairCode == 4 || pairCode == 5 ||
                                            pairCode == 45
                                        ? kHumidityTrials
                                        : kTemperatureTrials);
  try {
    const SolveOutcome outcome =
        Solve(work, pairCode, firstValue, secondValue, notice, watch);
    s = work;
    return outcome;
  } catch (const ArithmeticError&) {
    s = work;  // as the plain call leaves it: the members written so far
    throw;
  }
}

}  // namespace vaporin
