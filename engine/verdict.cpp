#include "engine/verdict.h"

#include "engine/detail/judge_solve.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/arithmetic_error.h"
#include "engine/detail/fault_status.h"
#include "engine/detail/scan_grid.h"
#include "engine/detail/wet_bulb_at_trial.h"
#include "engine/quantity_table.h"
#include "engine/detail/wet_bulb_scan_trial.h"
#include "engine/pair_code.h"
#include "engine/wet_bulb.h"

namespace vaporin {
namespace {

// How a pair's result was reached, and so which states are one grid step
// away from it.
enum class Method {
  kClosedForm,       // 1, 2, 23
  kHumidityAtDB,     // 3, 4, 5: X scanned at the entered DB
  kHumidityAtV,      // 45: X scanned, DB that of the entered V
  kDryBulbAtX,       // 12, 24, 25: DB scanned at the entered X
  kDryBulbAtRH,      // 13, 14, 15: DB scanned, X that of the entered RH
  kDryBulbAtH,       // 35: DB scanned, X that of the entered H
  kNone,             // refused or no pair
};

Method MethodOf(std::int32_t code) {
  const PairTraits* pair = TraitsOf(code);
  if (pair == nullptr) return Method::kNone;
  switch (pair->solve) {
    case PairSolve::kClosedForm:
      return Method::kClosedForm;
    case PairSolve::kHumidityScan:
      // DB entered, or (WB with V) that of the entered V at the trial X.
      return pair->first == kDB ? Method::kHumidityAtDB : Method::kHumidityAtV;
    case PairSolve::kDryBulbScan:
      if (!pair->trialWritesX) return Method::kDryBulbAtX;
      return pair->first == kRH ? Method::kDryBulbAtRH : Method::kDryBulbAtH;
    case PairSolve::kRefused:
      break;
  }
  return Method::kNone;
}

// degC: what the rounding of a closed form may put a computed DB past a
// bound, far below anything shown.
constexpr double kComputedDryBulbRounding = 1e-9;

struct Point {
  double DB;
  double X;
};

// The state `direction` (+1 or -1) grid steps from `base` along its
// scan, as the scan's trial there forms it; none past the grid's ends.
std::optional<Point> Neighbour(const MoistAirState& s, Method method, double first,
                               double second, Point base, int direction) {
  using detail::ToDouble;
  const bool humidity = method == Method::kHumidityAtDB || method == Method::kHumidityAtV;
  if (humidity) {
    const double X = ToDouble(Extended(base.X) + direction * detail::kHumidityStep);
    if (X < s.HumidityMin || X > s.HumidityMax) return std::nullopt;
    if (method == Method::kHumidityAtDB) return Point{base.DB, X};
    return Point{ToDouble(TemperatureFromVolume(s, second, X)), X};
  }
  const double DB = ToDouble(Extended(base.DB) + direction * detail::kTemperatureStep);
  if (DB < s.TempMin || DB > s.TempMax) return std::nullopt;
  switch (method) {
    case Method::kDryBulbAtX:
      return Point{DB, base.X};
    case Method::kDryBulbAtRH:
      return Point{DB, ToDouble(detail::HumidityFromRelative(s, DB, first))};
    case Method::kDryBulbAtH:
      return Point{DB, ToDouble(HumidityFromEnthalpy(s, first, DB))};
    default:
      return std::nullopt;
  }
}

// Quantity `q` of the state at DB and X, by the engine's relations.
double QuantityAt(const MoistAirState& s, int q, Point p) {
  using detail::ToDouble;
  switch (q) {
    case kDB:
      return p.DB;
    case kRH:
      return ToDouble(RelativeHumidityOf(s, p.DB, p.X));
    case kX:
      return p.X;
    case kH:
      return ToDouble(EnthalpyOf(s, p.DB, p.X));
    case kWB:
      return WetBulbOf(s, p.DB, p.X);
    case kV:
      return ToDouble(SpecificVolumeOf(s, p.DB, p.X));
    default:
      return std::nan("");
  }
}

// `q` at the neighbour of `base` in `direction`, where it exists and computes.
std::optional<double> NeighbourQuantity(const MoistAirState& s, Method method, double first,
                                        double second, Point base, int q, int direction) {
  try {
    const std::optional<Point> p = Neighbour(s, method, first, second, base, direction);
    if (!p) return std::nullopt;
    const double value = QuantityAt(s, q, *p);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
  } catch (const ArithmeticError&) {
    return std::nullopt;
  }
}

// The state an entry is checked at: the result, except after a dry-bulb scan
// that writes X and met no trial. DB then stands at the bound while X is that
// of the last trial, one step below it; that trial is the state the scan
// reached, and the result lies one DB step from it.
Point CheckedState(const MoistAirState& s, Method method, SolveOutcome outcome) {
  const bool writesX = method == Method::kDryBulbAtRH || method == Method::kDryBulbAtH;
  if (writesX && outcome == SolveOutcome::kAtBound)
    return {detail::ToDouble(Extended(s.DB) - detail::kTemperatureStep), s.X};
  return {s.DB, s.X};
}

// `inFull`: the neighbours are computed also where the entry is held
// without them. `noted`: the wet bulb a scan computed, taken for the one at
// `base` where it was computed at exactly that DB and X (none: computed
// here).
EntryCheck CheckEntry(const MoistAirState& s, Method method, Point base, bool atBound,
                      double first, double second, int q, double entered, bool inFull,
                      const detail::WetBulbAtTrial* noted) {
  EntryCheck check;
  check.quantity = q;
  check.entered = entered;
  try {
    if (q != kWB || noted == nullptr || !noted->At(base.DB, base.X, check.value))
      check.value = QuantityAt(s, q, base);
  } catch (const ArithmeticError&) {
    check.value = std::nan("");
  }
  if (!std::isfinite(check.value) || !std::isfinite(entered)) {
    check.held = check.value == entered;
    return check;
  }
  // The rounding the shown text allows, and for huge magnitudes that of the
  // relations themselves.
  double allowed = Quantity(q).halfUnit + 1e-12 * std::fabs(entered);
  // WetBulbOf ends within its residual tolerance on the balance, and its
  // result moves by up to that much where the iteration ends differently:
  // an entered WB may lie that far from the state's own, but no farther,
  // however much a step is worth. Not at a scan's bound: no trial met the
  // entry there, so it lies past what the grid reaches, and only the grid's
  // own step is allowed.
  const double wetBulbTolerance =
      q == kWB && !atBound ? detail::WetBulbResidualTolerance(s) : 0.0;
  // The allowance below adds the larger of the tolerance and a step's worth,
  // and a rounded sum never falls as an addend grows: an entry held within
  // the tolerance alone is held whatever the neighbours say, and they (two
  // more wet-bulb solves for WB) need not be computed.
  if (!inFull && std::fabs(check.value - entered) <= allowed + wetBulbTolerance) return check;
  double stepWorth = 0;
  bool firstTrial = false;
  if (method != Method::kClosedForm) {
    // What one grid step is worth here: the smaller change to a neighbour,
    // doubled for the curvature between the two. The smaller one, so that a
    // jump of the quantity between two trials (the wet-bulb balance's gap at
    // 0 degC) is not taken for a step's worth.
    const std::optional<double> back =
        NeighbourQuantity(s, method, first, second, base, q, -1);
    const std::optional<double> ahead =
        NeighbourQuantity(s, method, first, second, base, q, +1);
    double step = INFINITY;
    if (back) step = std::min(step, std::fabs(check.value - *back));
    if (ahead) step = std::min(step, std::fabs(*ahead - check.value));
    if (std::isfinite(step)) stepWorth = 2 * step;
    // An entry beyond the result on a side where the grid has no trial (the
    // first one at -60 degC, or the last before the bound) lies past what
    // the grid reaches: no step's worth there.
    const double off = entered - check.value;
    if ((!back && ahead && off * (*ahead - check.value) < 0) ||
        (!ahead && back && off * (*back - check.value) < 0))
      stepWorth = 0;
    firstTrial = !back.has_value();
  }
  allowed += std::max(stepWorth, wetBulbTolerance);
  check.held = std::fabs(check.value - entered) <= allowed;
  check.atScanStart = !check.held && firstTrial;
  return check;
}

// Whether the state one scan step back or ahead is free of `reason`: the
// result then lies within one grid step of a state that is, and the reason
// is the grid's, not the air's (saturated air found one humidity step past
// saturation, dry air one dry-bulb step from X = 0 at -60 degC).
bool FreeOneStepAway(const MoistAirState& s, Method method, double first, double second,
                     NotPhysicalReason reason) {
  for (int direction : {-1, +1}) {
    try {
      const std::optional<Point> p =
          Neighbour(s, method, first, second, Point{s.DB, s.X}, direction);
      if (!p) continue;
      MoistAirState at = s;
      at.DB = p->DB;
      at.X = p->X;
      at.RH = QuantityAt(s, kRH, *p);
      // Only the quantities `reason` looks at need to be those of the
      // neighbour.
      if (reason == kWetBulbAboveDryBulb) at.WB = QuantityAt(s, kWB, *p);
      if ((NotPhysicalReasons(at) & reason) == 0) return true;
    } catch (const ArithmeticError&) {
    }
  }
  return false;
}

constexpr unsigned kSaturationReasons = kRelativeHumidityAbove100 | kWetBulbAboveDryBulb;

// A scan that tests an entered WB stops where WetBulbOf first reaches it,
// and WetBulbOf ends within its residual tolerance (0.05 degC): for saturated
// air it may reach the entry a few trials past saturation, and then shows RH
// above 100 % and the entered WB above DB. Those reasons are the method's
// where they stay within that tolerance: air of the same X that tolerance
// warmer is at or below saturation (its dew point lies within the tolerance
// of DB), and WB lies above DB by less than the tolerance. Returns the
// reasons that are.
unsigned SaturationWithinWetBulbTolerance(const MoistAirState& s) {
  const double tol = detail::WetBulbResidualTolerance(s);
  unsigned excused = 0;
  if (s.WB - s.DB < tol + 2 * Quantity(kWB).halfUnit) excused |= kWetBulbAboveDryBulb;
  try {
    const double warmer = detail::ToDouble(Extended(s.DB) + tol);
    const double rh = detail::ToDouble(RelativeHumidityOf(s, warmer, s.X));
    if (ShownUnits(rh, Quantity(kRH).decimals) <= 100 * 100) excused |= kRelativeHumidityAbove100;
  } catch (const ArithmeticError&) {
  }
  return excused;
}

Verdict Judge(const MoistAirState& s, std::int32_t pairCode, double firstValue,
              double secondValue, SolveOutcome outcome, bool inFull,
              const detail::WetBulbAtTrial* noted) {
  Verdict verdict;
  if (outcome == SolveOutcome::kRefused) return verdict;
  const Method method = MethodOf(pairCode);
  const PairTraits* pair = TraitsOf(pairCode);
  const int firstQuantity = pair != nullptr ? pair->first : -1;
  const int secondQuantity = pair != nullptr ? pair->second : -1;

  verdict.reasons = NotPhysicalReasons(s);
  if (detail::EntryOutsideRange(s, pairCode, firstValue)) verdict.reasons |= kEntryOutOfRange;
  // A DB the solve computed may pass a bound by the rounding of its relation
  // (the saturated state at 100 degC from its X and H gives
  // 100.0000000000001); an entered one is taken as it is.
  // A humidity scan for V finds DB from the volume at its trial X: DB may pass
  // a bound by what one humidity step is worth there (near -60 degC a step
  // is 40 % RH, and about 0.002 degC).
  double rounding = firstQuantity == kDB ? 0.0 : kComputedDryBulbRounding;
  if (method == Method::kHumidityAtV) {
    try {
      const std::optional<double> back =
          NeighbourQuantity(s, method, firstValue, secondValue, Point{s.DB, s.X}, kDB, -1);
      if (back) rounding += std::fabs(*back - s.DB);
    } catch (const ArithmeticError&) {
    }
  }
  if (!(s.DB >= s.TempMin - rounding && s.DB <= s.TempMax + rounding) && !std::isnan(s.DB))
    verdict.reasons |= kDryBulbOutOfRange;
  // A record judged without its pair: whether it is real air.
  if (method == Method::kNone) {
    if (outcome == SolveOutcome::kAtBound) verdict.reasons |= kNoSolution;
    return verdict;
  }

  // RH and WB out of their bounds by one scan step: the grid's, where the
  // quantity was not entered.
  const auto entered = [&](int q) { return firstQuantity == q || secondQuantity == q; };
  const bool scanned = outcome == SolveOutcome::kFound || outcome == SolveOutcome::kAtBound;
  const struct {
    NotPhysicalReason reason;
    int quantity;
  } gridReasons[] = {{kRelativeHumidityAbove100, kRH},
                     {kRelativeHumidityBelowZero, kRH},
                     {kWetBulbAboveDryBulb, kWB}};
  for (const auto& g : gridReasons) {
    if ((verdict.reasons & g.reason) != 0 && scanned && !entered(g.quantity) &&
        FreeOneStepAway(s, method, firstValue, secondValue, g.reason))
      verdict.reasons &= ~g.reason;
  }
  if (scanned && entered(kWB) && (verdict.reasons & kSaturationReasons) != 0) {
    unsigned excused = SaturationWithinWetBulbTolerance(s);
    if (entered(kRH)) excused &= ~kRelativeHumidityAbove100;  // typed, never the method's
    verdict.reasons &= ~excused;
  }

  const Point base = CheckedState(s, method, outcome);
  const bool atBound = outcome == SolveOutcome::kAtBound;
  verdict.entries[0] = CheckEntry(s, method, base, atBound, firstValue, secondValue,
                                  firstQuantity, firstValue, inFull, noted);
  verdict.entries[1] = CheckEntry(s, method, base, atBound, firstValue, secondValue,
                                  secondQuantity, secondValue, inFull, noted);
  if (!verdict.entries[0].held) verdict.reasons |= kFirstNotHeld;
  if (!verdict.entries[1].held) verdict.reasons |= kSecondNotHeld;
  // A scan that met no trial stands at its bound; where the state there holds
  // both entries, the bound itself is the answer (a state at 100 degC).
  if (outcome == SolveOutcome::kAtBound && !verdict.HoldsEntries()) verdict.reasons |= kNoSolution;
  return verdict;
}

}  // namespace

namespace detail {

Verdict JudgeSolve(const MoistAirState& s, std::int32_t pairCode, double firstValue,
                   double secondValue, SolveOutcome outcome) {
  return Judge(s, pairCode, firstValue, secondValue, outcome, false, nullptr);
}

Verdict JudgeSolve(const MoistAirState& s, std::int32_t pairCode, double firstValue,
                   double secondValue, SolveOutcome outcome, const WetBulbAtTrial& noted) {
  return Judge(s, pairCode, firstValue, secondValue, outcome, false, &noted);
}

Verdict JudgeSolveInFull(const MoistAirState& s, std::int32_t pairCode, double firstValue,
                         double secondValue, SolveOutcome outcome) {
  return Judge(s, pairCode, firstValue, secondValue, outcome, true, nullptr);
}

bool EntryOutsideRange(const MoistAirState& s, std::int32_t pairCode, double firstValue) {
  const PairTraits* pair = TraitsOf(pairCode);
  if (MethodOf(pairCode) == Method::kNone || pair->first != kDB) return false;
  return !(firstValue >= s.TempMin && firstValue <= s.TempMax);
}

}  // namespace detail

}  // namespace vaporin
