#include "moist_air.h"

#include <cmath>
#include <cstring>

#include "fault_status.h"
#include "float_faults.h"
#include "natural_log.h"
#include "power_of_ten.h"

namespace vaporin {

namespace {

// Makes the compiler treat `v` as changed here, so that a computation from it
// cannot be moved before this point.
template <class T>
inline void Fence(T& v) {
  __asm__ volatile("" : "+m"(v));
}

// Re-evaluates a rational relation with the flags cleared and throws when
// that evaluation faults.
template <class Formula, class... Args>
Extended Recheck(Formula formula, const MoistAirState& s, Args... args) {
  ClearFloatFaults();
  (Fence(args), ...);
  Extended r = formula(s, args...);
  Fence(r);
  CheckFloatFaults();
  return r;
}

}  // namespace

void InitializeMoistAir(MoistAirState& s) {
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
  s.Pressure = 760.0;
  s.TempMin = -60.0;
  s.TempMax = 100.0;
  s.HumidityMin = 0.0;
  // Saturation humidity at the upper temperature bound; far above any
  // physical humidity, since the saturation pressure there is just below
  // the total pressure.
  const double psMax = static_cast<double>(SaturationPressure(s, s.TempMax));
  s.HumidityMax = static_cast<double>(HumidityFromPressure(s, s.Pressure, psMax));
  s.WetBulbTolerance = 1.0;
  s.KJPerKcal = 4.1868;
}

namespace {

// Steps 1 to 7 of the saturation pressure: the exponent s of 10^s. Returns
// false when 10^s is certainly below the smallest double, so that the
// pressure is 0.
//
// Normally (kChecked false) no flag is read: every fault that can happen
// leaves a non-finite value behind, and then the steps run again with the
// flags cleared and checked after each step (kChecked true), which throws at
// the step that faulted. With a finite t only steps 2 and 3 can fault: at
// t = -273.15 step 2 divides by T = 0, below it step 3 takes the logarithm of
// a negative number (an infinite t makes step 2 compute inf/inf). From step 4
// on every operand is finite, T > 0 and the exponents are bounded (y <= 8.3,
// z < 4.8, s < 40), so nothing faults there.
template <bool kChecked>
bool SaturationExponent(const MoistAirState& s, double t, double& exponent) {
  if constexpr (kChecked) {
    ClearFloatFaults();
    Fence(t);
  }
  const auto step = [](auto v) {
    if constexpr (kChecked) detail::CheckStep(v);
  };
  const double T = static_cast<double>(Extended(s.KelvinOffset) + t);  // K
  step(T);
  const double a = static_cast<double>((10.7959L * t) / T);
  step(a);
  const double ratio = static_cast<double>(Extended(T) / s.KelvinOffset);
  step(ratio);
  const double b = detail::RoundedOfLog(
      ratio, [](Extended ln) { return static_cast<double>(-5.02808L * ln); });
  step(b);
  if constexpr (!kChecked) {
    if (!std::isfinite(a) || !std::isfinite(b)) [[unlikely]]
      return SaturationExponent<true>(s, t, exponent);
  }
  const double c = static_cast<double>(b / detail::kLogOfTen);
  step(c);
  const double y = static_cast<double>((-8.29692L * t) / s.KelvinOffset);
  step(y);
  const double d = detail::RoundedOfPowerOfTen(
      y, [](Extended p) { return static_cast<double>((1.0L - p) * 0.000150474L); });
  step(d);
  // Below about -208 degC the exponent is so negative that 10^s is certainly
  // below the smallest double whatever e is (e <= 0 for t < 0): the result
  // is 0 and the two remaining powers need not be taken.
  if (std::isless(t, 0.0) && (Extended(a) + c) + d < -310.0L) return false;
  const double z = static_cast<double>((4.76955L * t) / T);
  step(z);
  const double e = detail::RoundedOfPowerOfTen(
      z, [](Extended p) { return static_cast<double>((p - 1.0L) * 0.00042873L); });
  step(e);
  exponent = static_cast<double>((((Extended(a) + c) + d) + e) + (-2.2195983L));
  step(exponent);
  return true;
}

// An interval that certainly holds the double of a rounded step.
struct Bounds {
  double lo;
  double hi;
};

// d = (1 - 10^y) * 0.000150474 and e = (10^z - 1) * 0.00042873, each rounded,
// bracketed from p = ApproximatePowerOfTenInDouble: with P the library's
// power, |P - p| <= p * kPowerInDoubleError, and the roundings of the exact
// step and of its double evaluation here differ by at most 4 * 2^-53 of the
// value; the half-width covers both with room for its own rounding.
inline Bounds BoundsOfCorrection(double difference, double p, double factor) {
  const double mid = difference * factor;
  const double half = p * (factor * detail::kPowerInDoubleError) + std::fabs(mid) * 0x1p-50;
  return {mid - half, mid + half};
}

// The exponent s as SaturationExponent<false> gives it, faster: d and e are
// only bracketed (above), and s follows from both ends of the brackets, since
// every rounded sum is monotone in each term; where the two ends give the
// same double, that is s. Elsewhere (s close to a rounding boundary, about 3
// in 100 evaluations at ordinary temperatures, and most near 100 degC where s
// is near 0) d and e are taken exactly from the values already computed.
// Arguments for which a step could fault, or beyond the fast powers' range,
// go to SaturationExponent<false> unchanged.
[[gnu::always_inline]] inline bool FastSaturationExponent(const MoistAirState& s, double t,
                                                          double& exponent) {
  const double T = static_cast<double>(Extended(s.KelvinOffset) + t);  // K
  // With 0 < T < 10^4 and the exponents y and z within the fast range (so
  // that |t / T| <= 63 and a is finite too) no step below can fault. The
  // comparisons are quiet: a NaN goes on unflagged, as in the plain steps.
  if (!(std::isgreater(T, 0.0) && std::isless(T, 1e4))) [[unlikely]]
    return SaturationExponent<false>(s, t, exponent);
  const double a = static_cast<double>((10.7959L * t) / T);
  const double ratio = static_cast<double>(Extended(T) / s.KelvinOffset);
  const double y = static_cast<double>((-8.29692L * t) / s.KelvinOffset);
  const double z = static_cast<double>((4.76955L * t) / T);
  if (!(std::islessequal(std::fabs(y), detail::kFastPowerRange) &&
        std::islessequal(std::fabs(z), detail::kFastPowerRange) &&
        std::isgreater(ratio, 0x1p-1000))) [[unlikely]]
    return SaturationExponent<false>(s, t, exponent);
  const double py = detail::ApproximatePowerOfTenInDouble(y);
  const Bounds d = BoundsOfCorrection(1.0 - py, py, 0.000150474);
  // Far below 0 degC the test below that gives a zero pressure holds before
  // the logarithm is taken: for 0 < ratio < 1, -ln(ratio) <= 1/ratio - 1, so
  // c <= 2.1837 / ratio, here bounded by 2.2 / ratio; the margin of 10 covers
  // every rounding of this double sum.
  if (t < 0.0 && ratio < 1.0 && a + 2.2 / ratio + d.hi < -320.0) return false;
  const double b = detail::RoundedOfLog(
      ratio, [](Extended ln) { return static_cast<double>(-5.02808L * ln); });
  if (!std::isfinite(b)) [[unlikely]] return SaturationExponent<false>(s, t, exponent);
  const double c = static_cast<double>(b / detail::kLogOfTen);
  const Extended ac = Extended(a) + c;
  // The zero-pressure test of SaturationExponent, decided from the bracket of
  // d where it can be.
  if (std::isless(t, 0.0)) {
    if (ac + d.hi < -310.0L) return false;
    if (ac + d.lo < -310.0L) [[unlikely]] return SaturationExponent<false>(s, t, exponent);
  }
  const double pz = detail::ApproximatePowerOfTenInDouble(z);
  const Bounds e = BoundsOfCorrection(pz - 1.0, pz, 0.00042873);
  const double low = static_cast<double>(((ac + d.lo) + e.lo) + (-2.2195983L));
  const double high = static_cast<double>(((ac + d.hi) + e.hi) + (-2.2195983L));
  if (std::memcmp(&low, &high, sizeof low) == 0) [[likely]] {
    exponent = low;
    return true;
  }
  const double dExact = detail::RoundedOfPowerOfTen(
      y, [](Extended p) { return static_cast<double>((1.0L - p) * 0.000150474L); });
  const double eExact = detail::RoundedOfPowerOfTen(
      z, [](Extended p) { return static_cast<double>((p - 1.0L) * 0.00042873L); });
  exponent = static_cast<double>(((ac + dExact) + eExact) + (-2.2195983L));
  return true;
}

// Step 8, unrounded: the pressure in atmospheres times Pressure times 0.99922.
inline Extended PressureOfExponent(const MoistAirState& s, Extended powerOfTen) {
  return (powerOfTen * s.Pressure) * 0.99922L;
}

[[gnu::cold, gnu::noinline]] Extended CheckedSaturationPressure(const MoistAirState& s,
                                                                double t) {
  double exponent;
  if (!SaturationExponent<true>(s, t, exponent)) return 0.0L;
  const Extended result = PressureOfExponent(s, detail::PowerOfTen(exponent));
  detail::CheckStep(result);
  return result;
}

// The saturation pressure rounded to double, with the rounding checked.
[[gnu::cold, gnu::noinline]] double CheckedRoundedSaturationPressure(const MoistAirState& s,
                                                                     double t) {
  Extended unrounded = CheckedSaturationPressure(s, t);
  ClearFloatFaults();
  Fence(unrounded);
  double rounded = static_cast<double>(unrounded);
  Fence(rounded);
  CheckFloatFaults();
  return rounded;
}

// SaturationPressure(s, t) rounded to double, the value passed on as an
// argument; the last power is taken only as precisely as that rounding needs.
double RoundedSaturationPressure(const MoistAirState& s, double t) {
  double exponent;
  if (!FastSaturationExponent(s, t, exponent)) return 0.0;
  const double result = detail::RoundedOfPowerOfTen(exponent, [&s](Extended p) {
    return static_cast<double>(PressureOfExponent(s, p));
  });
  if (!std::isfinite(result)) [[unlikely]] return CheckedRoundedSaturationPressure(s, t);
  return result;
}

// Last step of the psychrometer balance, from the rounded intermediates.
inline Extended BalanceFormula(double r, double c, double w, double dX, double A, double B) {
  return ((Extended(r) - Extended(c) * w) * dX + Extended(A) * w) / B;
}

[[gnu::cold, gnu::noinline]] Extended RecheckBalance(double r, double c, double w, double dX,
                                                      double A, double B) {
  ClearFloatFaults();
  Fence(w);
  Fence(dX);
  Fence(B);
  Extended result = BalanceFormula(r, c, w, dX, A, B);
  Fence(result);
  CheckFloatFaults();
  return result;
}

inline Extended RelativeHumidityFormula(const MoistAirState& s, double X, Extended ps) {
  // Vapour partial pressure P X / (Mw/Ma + X) as a percentage of ps.
  return (((Extended(s.Pressure) * X) * 100.0L) / ps) /
         ((Extended(s.MolarMassWater) / s.MolarMassAir) + X);
}

[[gnu::cold, gnu::noinline]] Extended RecheckRelativeHumidity(const MoistAirState& s, double X,
                                                               Extended ps) {
  return Recheck(RelativeHumidityFormula, s, X, ps);
}

}  // namespace

// Goff-Gratch over liquid water, referred to 273.15 K, in atmospheres times
// Pressure (760 mmHg per atm) times 0.99922.
Extended SaturationPressure(const MoistAirState& s, double t) {
  double exponent;
  if (!FastSaturationExponent(s, t, exponent)) return 0.0L;
  const Extended result = PressureOfExponent(s, detail::PowerOfTen(exponent));
  if (!std::isfinite(result)) [[unlikely]] return CheckedSaturationPressure(s, t);
  return result;
}

Extended RelativeHumidityOf(const MoistAirState& s, double t, double X) {
  const Extended ps = SaturationPressure(s, t);  // unrounded
  const Extended r = RelativeHumidityFormula(s, X, ps);
  if (!std::isfinite(r)) [[unlikely]] return RecheckRelativeHumidity(s, X, ps);
  return r;
}

// Enthalpy balance of adiabatic saturation solved for the dry-bulb
// temperature: the water evaporated at w is liquid above 0 degC and ice at or
// below it.
Extended DryBulbFromWetBulb(const MoistAirState& s, double w, double X) {
  if (std::isnan(w)) [[unlikely]] ThrowInvalidOperation();  // w > 0 compares a NaN
  double c;  // kcal/(kg.K), specific heat of the water at w
  double r;  // kcal/kg, heat to vaporise it
  if (w > 0.0) {
    c = s.CWater;
    r = s.LatentHeat;
  } else {
    c = s.CIce;
    r = static_cast<double>(Extended(s.LatentHeat) + s.FusionHeat);
  }
  const double ps = RoundedSaturationPressure(s, w);
  const double Xs = static_cast<double>(HumidityFromPressure(s, s.Pressure, ps));
  const double A = static_cast<double>(Extended(s.CpVapour) * Xs + s.CpAir);
  const double dX = static_cast<double>(Extended(Xs) - X);
  const double B = static_cast<double>(Extended(s.CpVapour) * X + s.CpAir);
  const Extended result = BalanceFormula(r, c, w, dX, A, B);
  // A fault of the division by B leaves a non-finite result.
  if (!std::isfinite(result)) [[unlikely]] return RecheckBalance(r, c, w, dX, A, B);
  return result;
}

namespace detail {

Extended RecheckHumidityFromPressure(const MoistAirState& s, double P, double pv) {
  return Recheck(HumidityFromPressureFormula, s, P, pv);
}
Extended RecheckEnthalpyOf(const MoistAirState& s, double t, double X) {
  return Recheck(EnthalpyFormula, s, t, X);
}
Extended RecheckHumidityFromEnthalpy(const MoistAirState& s, double H, double t) {
  return Recheck(HumidityFromEnthalpyFormula, s, H, t);
}
Extended RecheckTemperatureFromEnthalpy(const MoistAirState& s, double H, double X) {
  return Recheck(TemperatureFromEnthalpyFormula, s, H, X);
}
Extended RecheckSpecificVolumeOf(const MoistAirState& s, double t, double X) {
  return Recheck(SpecificVolumeFormula, s, t, X);
}
Extended RecheckTemperatureFromVolume(const MoistAirState& s, double V, double X) {
  return Recheck(TemperatureFromVolumeFormula, s, V, X);
}

}  // namespace detail
}  // namespace vaporin
