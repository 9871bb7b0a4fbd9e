#include "engine/wet_bulb.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/detail/fault_status.h"
#include "engine/detail/float_faults.h"
#include "engine/detail/scan_grid.h"
#include "engine/detail/wet_bulb_scan_trial.h"
#include "engine/detail/wet_bulb_trace.h"

namespace vaporin {

namespace {

// The iteration ends by its residual test for every state with TempMin <= t
// <= TempMax and X at or below saturation; at 100 degC and X = 0 that takes
// about 160,400 steps. The bound for such states lies far above, so that
// their results are those of the unbounded iteration.
constexpr long kStepBoundProper = 2'000'000;
// Beyond saturation or outside the bounds the initial bracket need not hold
// the solution; there the iteration may never meet the residual test (the
// gap of the balance at 0 degC, cycles), and a scan calls it at thousands of
// such trials.
constexpr long kStepBoundOther = 100;

// The false-position step: the two differences multiplied, divided by
// f_hi - f_lo, lo added; rounded when stored. Unchecked: an overflow there
// leaves an infinity, which the caller sends to ThrowForStep.
inline double FalsePosition(double t, double lo, double fLo, double hi, double fHi) {
  return detail::ToDoubleUnchecked(
      ((Extended(hi) - lo) * (Extended(t) - fLo)) / (Extended(fHi) - fLo) + lo);
}

// A non-finite step: re-checked, so that the fault it raises (division by
// zero when f_hi = f_lo, 0/0 when also hi = lo) is reported; a NaN without a
// fault came from a NaN argument.
[[gnu::cold, gnu::noinline]] [[noreturn]] void ThrowForStep(double t, double lo, double fLo,
                                                            double hi, double fHi) {
  detail::Recheck(FalsePosition, t, lo, fLo, hi, fHi);
  ThrowInvalidOperation();
}

struct Bracket {
  std::uint64_t lo;
  std::uint64_t hi;
  bool operator==(const Bracket&) const = default;
};
inline Bracket BitsOf(double lo, double hi) {
  return {std::bit_cast<std::uint64_t>(lo), std::bit_cast<std::uint64_t>(hi)};
}

struct NoRecord {
  // Whether BelowFrom is asked at every trial whose bracket is not proper,
  // or only at the scan trials beyond saturation of X with WB.
  static constexpr bool kAtEveryImproperTrial = false;
  void Start(bool) {}
  void Step(double, double) {}
  bool BelowFrom(double, double, double, double, double, double) const { return false; }
  double End(double w, long, WetBulbEnding) { return w; }
};

// A trial of the scan for X with WB that ends as soon as its result is
// proved below the entered WB.
struct EndsBelow : NoRecord {
  const detail::DewPointScanBounds& bounds;
  bool BelowFrom(double t, double lo, double fLo, double hi, double fHi, double best) const {
    return bounds.BelowFrom(t, lo, fLo, hi, fHi, best);
  }
};

// A trial of the humidity scan for DB with WB (DB fixed, X the trial)
// that ends as soon as its result is proved below the entered WB, and
// nothing can fault any more. The proof is BelowFrom of the scan for X with
// WB (wet_bulb_skip.cpp) without its case of a bracket above TempMax, which
// there lets a trial fault that can never be the answer: here a fault of a
// trial is the scan's result and must come as in the plain scan. That proof
// rests on facts of the balance at a fixed X and on a bracket whose ends
// carry the computed f(lo) < t < f(hi); it does not need t below the dew
// point, and best (here the iterate of least residual so far) below WB is
// one of its conditions. Its bounds at the trial's X are taken once, when a
// bracket first has a chance.
struct EndsBelowAtTrialHumidity : NoRecord {
  static constexpr bool kAtEveryImproperTrial = true;
  const MoistAirState& trial;  // X: the trial, WB: the entry
  detail::DewPointScanBounds bounds{};
  int ready = -1;  // -1 not yet taken, 0 no bounds, 1 taken
  bool endedEarly = false;
  bool BelowFrom(double t, double lo, double fLo, double hi, double fHi, double best) {
    endedEarly = Proved(t, lo, fLo, hi, fHi, best);
    return endedEarly;
  }
  bool Proved(double t, double lo, double fLo, double hi, double fHi, double best) {
    if (!(best < trial.WB && fLo < t && t < fHi && std::min(lo, hi) <= trial.TempMax))
      return false;
    if (ready < 0) ready = detail::DewPointScanBoundsOf(trial, bounds) ? 1 : 0;
    if (ready != 1) return false;
    if (hi > trial.TempMax) return bounds.BelowFromNearThePole(t, lo, hi, fHi);
    return bounds.BelowFrom(t, lo, fLo, hi, fHi, best);
  }

};

struct Recorder {
  static constexpr bool kAtEveryImproperTrial = false;
  WetBulbCourse& course;
  void Start(bool proper) {
    course = WetBulbCourse{};
    course.properBracket = proper;
  }
  void Step(double w, double fw) {
    course.iterates.push_back(w);
    course.dryBulbs.push_back(fw);
  }
  bool BelowFrom(double, double, double, double, double, double) const { return false; }
  double End(double w, long steps, WetBulbEnding ending) {
    course.steps = steps;
    course.ending = ending;
    course.result = w;
    return w;
  }
};

// False position on f(w) = DryBulbFromWetBulb(w, X) = t, the lower end
// starting one bound range below TempMin (where the saturation pressure is 0)
// and the upper end at t. Every named value is a double.
template <class Record>
double SolveWetBulb(const MoistAirState& s, double t, double X, WetBulbUse use, Record& record) {
  double lo = detail::LowerBracketEnd(s);
  double fLo = detail::ToDouble(DryBulbFromWetBulb(s, lo, X));
  double hi = t;
  double fHi = detail::ToDouble(DryBulbFromWetBulb(s, t, X));
  const double tol = detail::WetBulbResidualTolerance(s);  // degC
  const Extended lower = Extended(t) - tol;
  const Extended upper = Extended(t) + tol;

  // For air at or below saturation f(t) >= t: the bracket holds the solution.
  const bool proper = std::islessequal(s.TempMin, t) && std::islessequal(t, s.TempMax) &&
                      std::isgreaterequal(fHi, t);
  const long bound = proper ? kStepBoundProper : kStepBoundOther;
  record.Start(proper);

  // A trial of the dry-bulb scan for X with WB beyond saturation (f(t) < t):
  // X exceeds the saturation humidity at t, so t lies below the dew point of
  // X, and the scan compares the result with the wet-bulb temperature of a
  // state of the same X at or below saturation, which lies at or above that
  // dew point. The scan needs a value below it, not an error, to go on.
  // Below TempMax the balance lies below w exactly where w is below the dew
  // point (f(w) - w has the sign of Xs(w) - X): an iterate with f_w < w is
  // such a value, and so is t itself. (That scan has at most 32,000 trials.
  // The humidity scans, with up to 464,788,127, keep WetBulbOf's endings:
  // there an entry no state meets ends early, by an error or a stop.)
  const bool beyondSaturation =
      use == WetBulbUse::kDewPointScanTrial && std::isless(fHi, t) && std::isless(t, s.TempMax);

  // What the iteration returns when it gives up: the iterate with the
  // smallest dry-bulb residual seen; for a scan trial beyond saturation, the
  // one among those below the dew point, or t when there is none.
  double best = beyondSaturation ? t : 0.0;
  bool haveBest = false;
  Extended bestResidual = 0.0L;
  int outside = 0;
  Bracket before1 = BitsOf(lo, hi);  // the bracket one step back
  Bracket before2 = before1;         // two steps back (valid from step 2)

  for (long step = 1;; ++step) {
    const double w = FalsePosition(t, lo, fLo, hi, fHi);
    if (!std::isfinite(w)) [[unlikely]]
      ThrowForStep(t, lo, fLo, hi, fHi);
    // Extrapolated to absolute zero, where the balance has no value: beyond
    // saturation that is no progress, and a scan needs a temperature.
    if (beyondSaturation && !(w > -s.KelvinOffset)) [[unlikely]]
      return record.End(best, step - 1, WetBulbEnding::kBelowAbsoluteZero);
    const double fw = detail::ToDouble(DryBulbFromWetBulb(s, w, X));
    if (std::isnan(fw)) [[unlikely]]
      ThrowInvalidOperation();
    record.Step(w, fw);

    const bool last = lower < fw && fw < upper;
    if ((w < lo && w < hi) || (w > lo && w > hi)) ++outside;
    if (fw < t) {
      lo = w;
      fLo = fw;
    } else if (fw > t) {
      hi = w;
      fHi = fw;
    }
    if (last) {
      // Above TempMax the saturation humidity turns negative and the balance
      // has roots that belong to no state; for air beyond saturation such a
      // root would stop a scan at a trial far below the state it seeks.
      if (beyondSaturation && !(w < s.TempMax)) [[unlikely]]
        return record.End(best, step, WetBulbEnding::kRootAboveBound);
      return record.End(w, step, WetBulbEnding::kConverged);
    }

    const Extended residual = std::fabs(Extended(fw) - t);
    const bool belowDewPoint = fw < w && w < s.TempMax;
    if ((!beyondSaturation || belowDewPoint) && (!haveBest || residual < bestResidual)) {
      best = w;
      bestResidual = residual;
      haveBest = true;
    }
    // The step is a function of the bracket alone: a bracket that repeats
    // repeats for ever.
    const Bracket now = BitsOf(lo, hi);
    if (now == before1) return record.End(best, step, WetBulbEnding::kStalled);
    if (step >= 2 && now == before2) return record.End(best, step, WetBulbEnding::kCycle);
    if ((Record::kAtEveryImproperTrial ? !proper : beyondSaturation) &&
        record.BelowFrom(t, lo, fLo, hi, fHi, best))
      return record.End(best, step, WetBulbEnding::kProvedBelow);
    if (!proper && outside >= detail::kWetBulbOutsideLimit)
      return record.End(best, step, WetBulbEnding::kOutsideBracket);
    if (step >= bound) return record.End(best, step, WetBulbEnding::kStepBound);
    before2 = before1;
    before1 = now;
  }
}

}  // namespace

double WetBulbOf(const MoistAirState& s, double t, double X) {
  NoRecord none;
  return SolveWetBulb(s, t, X, WetBulbUse::kValue, none);
}

double WetBulbOfDewPointScanTrial(const MoistAirState& s, double t, double X) {
  NoRecord none;
  return SolveWetBulb(s, t, X, WetBulbUse::kDewPointScanTrial, none);
}

namespace detail {

bool DewPointScanTrialReaches(const MoistAirState& s, double t, double X,
                              const DewPointScanBounds& b) {
  EndsBelow below{{}, b};
  return AtLeast(SolveWetBulb(s, t, X, WetBulbUse::kDewPointScanTrial, below), b.WB);
}

double HumidityScanTrialWetBulb(const MoistAirState& s, bool& plain) {
  EndsBelowAtTrialHumidity below{{}, s};
  const double w = SolveWetBulb(s, s.DB, s.X, WetBulbUse::kValue, below);
  plain = !below.endedEarly;
  return w;
}

bool HumidityScanTrialReaches(const MoistAirState& s) {
  bool plain = false;
  return AtLeast(HumidityScanTrialWetBulb(s, plain), s.WB);
}

}  // namespace detail

double WetBulbOfVolumeScanTrial(const MoistAirState& s, double t, double X) {
  if (std::isgreater(t, s.TempMax)) [[unlikely]]
    return detail::LowerBracketEnd(s);
  return WetBulbOf(s, t, X);
}

double WetBulbOfTraced(const MoistAirState& s, double t, double X, WetBulbCourse& course,
                       WetBulbUse use) {
  Recorder recorder{course};
  return SolveWetBulb(s, t, X, use, recorder);
}

}  // namespace vaporin
