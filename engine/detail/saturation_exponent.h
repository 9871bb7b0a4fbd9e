// The saturation pressure through its exponent: the coefficients of the
// exponent, the exponent at a temperature and the pressure from it, for the
// dew point's search, which compares the exponents of many temperatures with
// one threshold and bounds how far they can lie from the exact function.
// Internal to the engine.
#pragma once

#include "engine/moist_air.h"

namespace vaporin::detail {

// The exponent s = log10 of the saturation pressure in atmospheres,
//   s = A t/T - B log10(T/K) + D (1 - 10^(-Cy t/K)) + E (10^(Cz t/T) - 1) - F,
// T = K + t [K], K = KelvinOffset, each term rounded to double
// (moist_air.cpp says why these coefficients and no others).
inline constexpr Extended kLeadingCoefficient = 10.7959L;              // A
inline constexpr Extended kLogarithmicCoefficient = 5.02808L;          // B
inline constexpr Extended kFirstExponentCoefficient = -8.29692L;       // -Cy
inline constexpr Extended kFirstCorrectionCoefficient = 0.000150474L;  // D
inline constexpr Extended kSecondExponentCoefficient = 4.76955L;       // Cz
inline constexpr Extended kSecondCorrectionCoefficient = 0.00042873L;  // E
inline constexpr Extended kExponentOffset = -2.2195983L;               // -F
// The pressure is 10^s atm times StdAtmMmHg [mmHg/atm] times this factor.
inline constexpr Extended kPressureFactor = 0.99922L;

// The exponent s as SaturationPressure(s, t) takes it, to the last bit; false
// where that pressure is 0 (far below -200 degC), and then no exponent.
// Faults as SaturationPressure's.
bool SaturationExponentAt(const MoistAirState& s, double t, double& exponent);

// The logarithmic term of the exponent, -B log10(T / K), depends on t only
// through the ratio T / K, which neighbouring temperatures share: a search
// over them keeps the last one here (a ratio of 0 is none).
struct LogarithmicTermMemo {
  double ratio = 0.0;
  double term = 0.0;
};
// The same exponent, to the last bit, the logarithmic term taken from `memo`
// where its ratio is that of t, and kept there otherwise.
bool SaturationExponentAt(const MoistAirState& s, double t, double& exponent,
                          LogarithmicTermMemo& memo);

// The saturation pressure [mmHg] of the exponent, rounded to double: at the
// exponent of t, SaturationPressure(s, t) rounded, to the last bit. Unchecked:
// an exponent beyond about 305 leaves an infinity (none in the dew point's
// bracket, where s < 0.01).
double RoundedPressureOfExponent(const MoistAirState& s, double exponent);

}  // namespace vaporin::detail
