// The total pressure of the moist air: units, the supported range and the
// pressure at an altitude. The record keeps it in mmHg (MoistAirState::
// Pressure); everything a user types is turned into that here.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vaporin {

// One standard atmosphere, in the units the calculator reads.
inline constexpr double kStdAtmMmHg = 760.0;  // mmHg per atm
inline constexpr double kStdAtmKPa = 101.325;  // kPa per atm

// Supported total pressures [kPa]: 400 to 1,100 hPa, from about 7,200 m
// above sea level to about 690 m below it. Above the range the grid would
// need dry-bulb temperatures past 100 degC; below it the boiling point
// (about 76 degC at 400 hPa) leaves little of the calculator's range.
inline constexpr double kLowestPressureKPa = 40.0;
inline constexpr double kHighestPressureKPa = 110.0;

// Pressure [mmHg] of `kPa` kilopascals, and back: times 760 / 101.325,
// evaluated in extended precision and rounded once. Both are monotone, and
// the standard atmosphere maps to itself (101.325 kPa <-> 760 mmHg).
double MmHgOfKPa(double kPa);
double KPaOfMmHg(double mmHg);

// Whether the total pressure `mmHg` lies in the supported range; the bounds
// are MmHgOfKPa of the kPa bounds, so a pressure entered on a bound in kPa
// (or hPa) is inside. A NaN is not.
bool IsSupportedPressure(double mmHg);

// Total pressure [kPa] at `metres` above sea level by the standard
// atmosphere, p = 101.325 (1 - 2.25577e-5 Z)^5.2559, as the usual
// psychrometric references take it. Below the range's altitudes the result
// is above 110 kPa, above them below 40 kPa (NaN past 44,331 m, where the
// base turns negative); callers check the pressure, not the altitude.
double PressureAtAltitudeKPa(double metres);

// The units a pressure is typed in.
enum class PressureUnit { kKPa, kHPa, kPa, kMmHg, kInHg, kPsi, kAtm };

// The unit named `name` ("kPa", "hPa", "Pa", "mmHg", "inHg", "psi", "atm"),
// letter case ignored; nothing for any other text.
std::optional<PressureUnit> PressureUnitNamed(std::string_view name);
// The unit's name as written above.
std::string_view PressureUnitName(PressureUnit unit);

// `value` in `unit` as mmHg, and back. hPa, Pa and psi go through kPa
// (1 psi = 6.894757293168 kPa); 1 inHg = 25.4 mmHg, 1 atm = 760 mmHg.
double MmHgOf(double value, PressureUnit unit);
double ValueOfMmHg(double mmHg, PressureUnit unit);

// A total pressure as a user enters it: `value` in `unit`, or, when
// `altitude` is set, `value` metres above sea level (the unit unused). An
// altitude typed in feet keeps its feet as typed in `feet`, for showing and
// storing it as it was typed; `value` holds their metres (AltitudeInFeet),
// and the pressure follows the metres alone.
// The constructor lets the many callers that hold no feet write the first
// three fields alone, as they did before `feet` was added.
struct PressureEntry {
  double value = kStdAtmMmHg;
  PressureUnit unit = PressureUnit::kMmHg;
  bool altitude = false;
  std::optional<double> feet;

  PressureEntry() = default;
  PressureEntry(double value_, PressureUnit unit_ = PressureUnit::kMmHg, bool altitude_ = false,
                std::optional<double> feet_ = std::nullopt)
      : value(value_), unit(unit_), altitude(altitude_), feet(feet_) {}
};

// 1 ft = 0.3048 m exactly.
inline constexpr long double kMetresPerFoot = 0.3048L;  // m per ft

// `feet` [ft] in metres, in extended precision and rounded once: from the
// typed digits' extended value (text::EnteredExactly), 1000 ft gives the
// metres typing 304.8 gives. And metres [m] in feet, for showing.
double MetresOfFeet(long double feet);
double FeetOfMetres(double metres);

// The entry of an altitude of `feet` [ft] typed: its metres by MetresOfFeet,
// the feet kept as they were read.
PressureEntry AltitudeInFeet(long double feet);

// The record's total pressure [mmHg] for `entry`: the one rule for every
// surface (the window, vaporin-calc, vaporin-chart, a table's pressure
// column, the Python module), so that one entry gives one pressure and the
// same digits everywhere. The entered value is taken as it is, never
// rounded to a stored resolution: a pressure converted by MmHgOf, an
// altitude by the standard atmosphere (PressureAtAltitudeKPa, then
// MmHgOfKPa). The result is not checked: callers ask IsSupportedPressure
// (a NaN entry gives NaN, which is not supported).
double TotalPressureOf(const PressureEntry& entry);

// The altitude [m] of the standard atmosphere whose pressure is `kPa`: the
// inverse of PressureAtAltitudeKPa, to display an altitude.
double AltitudeOfPressureKPa(double kPa);

// The message for a pressure outside the supported range.
inline constexpr std::string_view kPressureRangeText =
    "the total pressure must lie between 400 and 1,100 hPa (40 to 110 kPa)";

// Thrown by InitializeMoistAir for a pressure outside the supported range.
class PressureOutOfRange : public std::domain_error {
 public:
  PressureOutOfRange() : std::domain_error(std::string(kPressureRangeText)) {}
};

}  // namespace vaporin
