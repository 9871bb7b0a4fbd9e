#include "engine/moist_air.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/detail/fault_status.h"
#include "engine/detail/float_faults.h"
#include "engine/detail/natural_log.h"
#include "engine/detail/power_of_ten.h"
#include "engine/detail/saturation_balance.h"
#include "engine/detail/saturation_exponent.h"
#include "engine/total_pressure.h"

namespace vaporin {

namespace {

// Saturation humidity [kg/kg'] at t and the record's total pressure, as the
// bounds take it: the pressure rounded to double, then the humidity.
double BoundHumidity(const MoistAirState& s, double t) {
  const double ps = detail::ToDouble(SaturationPressure(s, t));
  return detail::ToDouble(HumidityFromPressure(s, s.Pressure, ps));
}

// The constants, and the bounds for 760 mmHg.
void InitializeAtStandardAtmosphere(MoistAirState& s) {
  s.TechAtmMmHg = 735.5593;
  s.KelvinOffset = 273.15;
  s.MolarMassAir = 28.966;
  s.MolarMassWater = 18.015;
  s.GasConstAir = 29.27;
  s.GasConstVapour = 47.06;
  s.CpAir = 0.24;
  s.CpVapour = 0.441;
  s.CWater = 1.0;
  s.CIce = 0.5;
  s.LatentHeat = 597.5;
  s.FusionHeat = 79.7;
  s.StdAtmMmHg = kStdAtmMmHg;
  s.Pressure = kStdAtmMmHg;
  s.TempMin = -60.0;
  s.TempMax = 100.0;
  s.HumidityMin = 0.0;
  // Saturation humidity at the upper temperature bound; far above any
  // physical humidity, since the saturation pressure there is just below
  // the total pressure.
  s.HumidityMax = BoundHumidity(s, s.TempMax);
  s.WetBulbTolerance = 1.0;
  s.KJPerKcal = 4.1868;
}

// Dry-bulb grid of the bounds: TempMin + n 0.005 degC (scan_grid.h forms
// the same values), 32,000 steps to 100 degC.
constexpr double kBoundStep = 0.005;  // degC
constexpr long kBoundSteps = 32000;
double BoundGridValue(const MoistAirState& s, long n) {
  return static_cast<double>(static_cast<Extended>(n) * kBoundStep + s.TempMin);
}

}  // namespace

void InitializeMoistAir(MoistAirState& s) { InitializeAtStandardAtmosphere(s); }

void InitializeMoistAir(MoistAirState& s, double pressure) {
  if (!IsSupportedPressure(pressure)) throw PressureOutOfRange();
  InitializeAtStandardAtmosphere(s);
  const double cap = s.HumidityMax;  // at 100 degC and 760 mmHg
  s.Pressure = pressure;
  // TempMax: 100 degC where the saturation humidity there stays at or below
  // its value at 760 mmHg (every pressure from 760 mmHg up); below that the
  // highest grid temperature where it does, found by bisection (the
  // saturation pressure rises strictly along the grid, so the humidity
  // does). Keeping the humidity bound keeps the saturation pressure below
  // the total pressure with the same room as at 760 mmHg (0.027 %), and
  // keeps every bound that the scans' proofs take from HumidityMax; it puts
  // TempMax at most two grid steps below the last temperature whose
  // saturation pressure is below the total pressure. Every pressure of the
  // range has its boiling point above TempMin + one step, so the bisection
  // starts from a grid value that qualifies.
  const auto qualifies = [&s, cap](double t) {
    const double ps = detail::ToDouble(SaturationPressure(s, t));
    if (!(ps < s.Pressure)) return false;
    const double xs = detail::ToDouble(HumidityFromPressure(s, s.Pressure, ps));
    return xs <= cap;
  };
  if (!qualifies(s.TempMax)) {
    long lo = 0;  // qualifies
    long hi = kBoundSteps;  // does not
    while (hi - lo > 1) {
      const long mid = lo + (hi - lo) / 2;
      if (qualifies(BoundGridValue(s, mid))) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
    s.TempMax = BoundGridValue(s, lo);
  }
  s.HumidityMax = BoundHumidity(s, s.TempMax);
}

namespace {

using detail::ToDoubleUnchecked;

// --- The saturation pressure, step by step --------------------------------
//
// log10 of the pressure in atmospheres (Goff-Gratch over liquid water,
// referred to 273.15 K) is the exponent s = a + c + d + e - 2.2195983, built
// from the terms below, each rounded to double. The coefficients are this
// calculator's own, not today's published Goff-Gratch values (10.7959 for
// 10.79574, 0.000150474 for 0.000150475, 273.15 K for 273.16 K as the
// reference), and the result is scaled by 0.99922: every figure the
// calculator has ever shown follows from exactly these, and so do its scans.
// "Correcting" them changes displayed digits, and without the 0.99922 the
// pressure at 100 degC (TempMax) would be 760.39 mmHg, above the total
// pressure, so that the saturation humidity there, HumidityMax, the upper
// end of the humidity scans, would be negative instead of a bound far above
// any physical humidity.
//
// Each term is rounded unchecked: a fault there leaves an infinity or a NaN,
// which sends the evaluation to its checked form (SaturationExponent with
// CheckedStep), where every term is re-checked and the first that faults
// throws. With a finite t only two terms can fault: at t = -273.15 the
// leading term divides by T = 0, below it the logarithm's argument is
// negative (an infinite t makes the leading term inf/inf). From the decimal
// logarithm on every operand is finite, T > 0 and the exponents are bounded
// (y <= 8.3, z < 4.8, s < 40), so nothing faults there.

// T [K] = KelvinOffset + t.
inline double KelvinOf(const MoistAirState& s, double t) {
  return ToDoubleUnchecked(Extended(s.KelvinOffset) + t);
}
// The leading term a = 10.7959 t / T = 10.7959 (1 - 273.15 / T).
inline double LeadingTerm(double t, double T) { return ToDoubleUnchecked((detail::kLeadingCoefficient * t) / T); }
// T / 273.15, the argument of the logarithm.
inline double KelvinRatio(const MoistAirState& s, double T) {
  return ToDoubleUnchecked(Extended(T) / s.KelvinOffset);
}
// b = -5.02808 ln(T / 273.15), from the natural logarithm.
inline double LogarithmicTerm(Extended ln) { return ToDoubleUnchecked(-detail::kLogarithmicCoefficient * ln); }
inline double LogarithmicTermOf(double ratio) {
  return detail::RoundedOfLog(ratio, LogarithmicTerm);
}
// c = b / ln 10 = -5.02808 log10(T / 273.15).
inline double DecimalLogarithmicTerm(double b) { return ToDoubleUnchecked(b / detail::kLogOfTen); }
// y = -8.29692 t / 273.15 = -8.29692 (T / 273.15 - 1), the exponent of the
// first correction.
inline double FirstCorrectionExponent(const MoistAirState& s, double t) {
  return ToDoubleUnchecked((detail::kFirstExponentCoefficient * t) / s.KelvinOffset);
}
// d = 0.000150474 (1 - 10^y), from the power.
inline double FirstCorrection(Extended power) {
  return ToDoubleUnchecked((1.0L - power) * detail::kFirstCorrectionCoefficient);
}
// z = 4.76955 t / T = 4.76955 (1 - 273.15 / T), the exponent of the second
// correction.
inline double SecondCorrectionExponent(double t, double T) {
  return ToDoubleUnchecked((detail::kSecondExponentCoefficient * t) / T);
}
// e = 0.00042873 (10^z - 1), from the power.
inline double SecondCorrection(Extended power) {
  return ToDoubleUnchecked((power - 1.0L) * detail::kSecondCorrectionCoefficient);
}
// s = a + c + d + e - 2.2195983, summed in this order from a + c.
inline double ExponentOfTerms(Extended ac, double d, double e) {
  return ToDoubleUnchecked(((ac + d) + e) + detail::kExponentOffset);
}
// The pressure in atmospheres, 10^s, times StdAtmMmHg (760 mmHg per atm,
// whatever the total pressure) times 0.99922; unrounded.
inline Extended PressureOfExponent(const MoistAirState& s, Extended powerOfTen) {
  return (powerOfTen * s.StdAtmMmHg) * detail::kPressureFactor;
}

// How the terms are evaluated: as they come, or each re-checked.
struct PlainStep {
  template <class Term, class... Args>
  auto operator()(Term term, Args... args) const {
    return term(args...);
  }
};
struct CheckedStep {
  template <class Term, class... Args>
  auto operator()(Term term, Args... args) const {
    return detail::Recheck(term, args...);
  }
};

// The exponent s, every term computed exactly. Returns false when 10^s is
// certainly below the smallest double, so that the pressure is 0. Normally
// (PlainStep) no flag is read; where a term is not finite the terms run again
// re-checked (CheckedStep), which throws at the term that faulted.
template <class Step>
bool SaturationExponent(const MoistAirState& s, double t, double& exponent) {
  constexpr Step step;
  const double T = step([&s](double t) { return KelvinOf(s, t); }, t);
  const double a = step(LeadingTerm, t, T);
  const double ratio = step([&s](double T) { return KelvinRatio(s, T); }, T);
  const double b = step(LogarithmicTermOf, ratio);
  if constexpr (std::is_same_v<Step, PlainStep>) {
    if (!std::isfinite(a) || !std::isfinite(b)) [[unlikely]]
      return SaturationExponent<CheckedStep>(s, t, exponent);
  }
  const double c = step(DecimalLogarithmicTerm, b);
  const double y = step([&s](double t) { return FirstCorrectionExponent(s, t); }, t);
  const double d =
      step([](double y) { return detail::RoundedOfPowerOfTen(y, FirstCorrection); }, y);
  // Below about -208 degC the exponent is so negative that 10^s is certainly
  // below the smallest double whatever e is (e <= 0 for t < 0): the result
  // is 0 and the two remaining powers need not be taken.
  if (std::isless(t, 0.0) && (Extended(a) + c) + d < -310.0L) return false;
  const double z = step(SecondCorrectionExponent, t, T);
  const double e =
      step([](double z) { return detail::RoundedOfPowerOfTen(z, SecondCorrection); }, z);
  exponent = step(
      [](double a, double c, double d, double e) { return ExponentOfTerms(Extended(a) + c, d, e); },
      a, c, d, e);
  return true;
}

// An interval that certainly holds the double of a rounded term.
struct Bounds {
  double lo;
  double hi;
};

// d or e, bracketed from p = ApproximatePowerOfTenInDouble instead of the
// library's power P: |P - p| <= p * kPowerInDoubleError, and the roundings of
// the exact term and of its double evaluation here differ by at most
// 4 * 2^-53 of the value; the half-width covers both with room for its own
// rounding. `difference` is 1 - p for d, p - 1 for e.
inline Bounds BoundsOfCorrection(double difference, double p, double factor) {
  const double mid = difference * factor;
  const double half = p * (factor * detail::kPowerInDoubleError) + std::fabs(mid) * 0x1p-50;
  return {mid - half, mid + half};
}

// The exponent s as SaturationExponent<PlainStep> gives it, faster. The
// corrections d and e are small beside s, and their exact doubles matter only
// where s lies close to a rounding boundary; so they are only bracketed
// (above), and s follows from both ends of the brackets, since every rounded
// sum is monotone in each term: where the two ends give the same double, that
// is s. Elsewhere d and e are taken exactly: in about 2 of 100 evaluations
// of the wet-bulb solver between -60 and 40 degC, and in about 3 of 10 for
// dry-bulb temperatures of 90 to 100 degC, where s comes close to 0 and its
// last place shrinks. Arguments for
// which a term could fault, or beyond the fast powers' range, go to
// SaturationExponent<PlainStep> unchanged.
// The decimal logarithmic term c of the ratio T / K, as the exponent takes it;
// false where the logarithm is not finite.
struct DecimalLogarithm {
  bool operator()(double ratio, double& c) const {
    const double b = LogarithmicTermOf(ratio);
    if (!std::isfinite(b)) [[unlikely]]
      return false;
    c = DecimalLogarithmicTerm(b);
    return true;
  }
};

template <class Logarithm = DecimalLogarithm>
[[gnu::always_inline]] inline bool FastSaturationExponent(const MoistAirState& s, double t,
                                                          double& exponent,
                                                          Logarithm&& logarithm = {}) {
  const double T = KelvinOf(s, t);
  // With 0 < T < 10^4 and the exponents y and z within the fast range (so
  // that |t / T| <= 63 and a is finite too) no term below can fault. The
  // comparisons are quiet: a NaN goes on unflagged, as in the plain steps.
  if (!(std::isgreater(T, 0.0) && std::isless(T, 1e4))) [[unlikely]]
    return SaturationExponent<PlainStep>(s, t, exponent);
  const double a = LeadingTerm(t, T);
  const double ratio = KelvinRatio(s, T);
  const double y = FirstCorrectionExponent(s, t);
  const double z = SecondCorrectionExponent(t, T);
  if (!(std::islessequal(std::fabs(y), detail::kFastPowerRange) &&
        std::islessequal(std::fabs(z), detail::kFastPowerRange) &&
        std::isgreater(ratio, 0x1p-1000))) [[unlikely]]
    return SaturationExponent<PlainStep>(s, t, exponent);
  const double py = detail::ApproximatePowerOfTenInDouble(y);
  const Bounds d = BoundsOfCorrection(1.0 - py, py, 0.000150474);
  // Far below 0 degC the zero-pressure test below holds before the logarithm
  // is taken: for 0 < ratio < 1, -ln(ratio) <= 1/ratio - 1, so c <= 2.1837 /
  // ratio, here bounded by 2.2 / ratio; the margin of 10 covers every
  // rounding of this double sum. (The lower bracket end of the wet-bulb
  // solver, -220 degC, ends here.)
  if (t < 0.0 && ratio < 1.0 && a + 2.2 / ratio + d.hi < -320.0) return false;
  double c;
  if (!logarithm(ratio, c)) [[unlikely]]
    return SaturationExponent<PlainStep>(s, t, exponent);
  const Extended ac = Extended(a) + c;
  // The zero-pressure test of SaturationExponent, decided from the bracket of
  // d where it can be.
  if (std::isless(t, 0.0)) {
    if (ac + d.hi < -310.0L) return false;
    if (ac + d.lo < -310.0L) [[unlikely]]
      return SaturationExponent<PlainStep>(s, t, exponent);
  }
  const double pz = detail::ApproximatePowerOfTenInDouble(z);
  const Bounds e = BoundsOfCorrection(pz - 1.0, pz, 0.00042873);
  const double low = ExponentOfTerms(ac, d.lo, e.lo);
  const double high = ExponentOfTerms(ac, d.hi, e.hi);
  if (std::memcmp(&low, &high, sizeof low) == 0) [[likely]] {
    exponent = low;
    return true;
  }
  exponent = ExponentOfTerms(ac, detail::RoundedOfPowerOfTen(y, FirstCorrection),
                             detail::RoundedOfPowerOfTen(z, SecondCorrection));
  return true;
}

[[gnu::cold, gnu::noinline]] Extended CheckedSaturationPressure(const MoistAirState& s, double t) {
  double exponent;
  if (!SaturationExponent<CheckedStep>(s, t, exponent)) return 0.0L;
  return CheckedStep{}([&s](double x) { return PressureOfExponent(s, detail::PowerOfTen(x)); },
                       exponent);
}

// SaturationPressure(s, t) rounded to double, the value passed on as an
// argument; the last power is taken only as precisely as that rounding needs.
double RoundedPressureOfExponentUnchecked(const MoistAirState& s, double exponent) {
  return detail::RoundedOfPowerOfTen(
      exponent, [&s](Extended p) { return ToDoubleUnchecked(PressureOfExponent(s, p)); });
}
double RoundedSaturationPressure(const MoistAirState& s, double t) {
  double exponent;
  if (!FastSaturationExponent(s, t, exponent)) return 0.0;
  // Unchecked: an overflow leaves an infinity, and then the pressure is
  // evaluated again re-checked, its rounding checked.
  const double result = RoundedPressureOfExponentUnchecked(s, exponent);
  if (!std::isfinite(result)) [[unlikely]]
    return detail::ToDouble(CheckedSaturationPressure(s, t));
  return result;
}

// The last step of the psychrometer balance, from the rounded intermediates
// (the record is not read; it is there for CheckedRelation).
inline Extended BalanceFormula(const MoistAirState&, double r, double c, double w, double dX,
                               double A, double B) {
  return ((Extended(r) - Extended(c) * w) * dX + Extended(A) * w) / B;
}

// Vapour partial pressure P X / (Mw/Ma + X) as a percentage of ps.
inline Extended RelativeHumidityFormula(const MoistAirState& s, double X, Extended ps) {
  return (((Extended(s.Pressure) * X) * 100.0L) / ps) /
         ((Extended(s.MolarMassWater) / s.MolarMassAir) + X);
}

}  // namespace

Extended SaturationPressure(const MoistAirState& s, double t) {
  double exponent;
  if (!FastSaturationExponent(s, t, exponent)) return 0.0L;
  const Extended result = PressureOfExponent(s, detail::PowerOfTen(exponent));
  if (!std::isfinite(result)) [[unlikely]]
    return CheckedSaturationPressure(s, t);
  return result;
}

Extended RelativeHumidityOf(const MoistAirState& s, double t, double X) {
  const Extended ps = SaturationPressure(s, t);  // unrounded
  return detail::CheckedRelation<RelativeHumidityFormula>(s, X, ps);
}

namespace detail {

bool SaturationExponentAt(const MoistAirState& s, double t, double& exponent) {
  return FastSaturationExponent(s, t, exponent);
}

bool SaturationExponentAt(const MoistAirState& s, double t, double& exponent,
                          LogarithmicTermMemo& memo) {
  const auto remembered = [&memo](double ratio, double& c) {
    if (ratio == memo.ratio) {
      c = memo.term;
      return true;
    }
    if (!DecimalLogarithm{}(ratio, c)) return false;
    memo = {ratio, c};
    return true;
  };
  return FastSaturationExponent(s, t, exponent, remembered);
}

double RoundedPressureOfExponent(const MoistAirState& s, double exponent) {
  return RoundedPressureOfExponentUnchecked(s, exponent);
}

double SaturationPressureOfBalance(const MoistAirState& s, double w) {
  return RoundedSaturationPressure(s, w);
}

Extended BalanceWithSaturationPressure(const MoistAirState& s, double w, double ps, double X) {
  if (std::isnan(w)) [[unlikely]]
    ThrowInvalidOperation();  // w > 0 compares a NaN
  double c;                   // kcal/(kg.K), specific heat of the water at w
  double r;                   // kcal/kg, heat to vaporise it
  if (w > 0.0) {
    c = s.CWater;
    r = s.LatentHeat;
  } else {
    c = s.CIce;
    // Unchecked: a sum of two of the record's heats.
    r = ToDoubleUnchecked(Extended(s.LatentHeat) + s.FusionHeat);
  }
  // Unchecked roundings that cannot overflow: Xs is Mw/Ma times ps / (P - ps),
  // a ratio of doubles below 2^53 in magnitude; A and B are small multiples
  // of Xs and of the double X plus a heat; dX is X less that bounded Xs.
  const double Xs = ToDoubleUnchecked(HumidityFromPressure(s, s.Pressure, ps));
  const double A = ToDoubleUnchecked(Extended(s.CpVapour) * Xs + s.CpAir);
  const double dX = ToDoubleUnchecked(Extended(Xs) - X);
  const double B = ToDoubleUnchecked(Extended(s.CpVapour) * X + s.CpAir);
  return detail::CheckedRelation<BalanceFormula>(s, r, c, w, dX, A, B);
}

}  // namespace detail

// Enthalpy balance of adiabatic saturation solved for the dry-bulb
// temperature: the water evaporated at w is liquid above 0 degC and ice at or
// below it.
Extended DryBulbFromWetBulb(const MoistAirState& s, double w, double X) {
  if (std::isnan(w)) [[unlikely]]
    ThrowInvalidOperation();  // before the saturation pressure compares a NaN
  return detail::BalanceWithSaturationPressure(s, w, RoundedSaturationPressure(s, w), X);
}

}  // namespace vaporin
