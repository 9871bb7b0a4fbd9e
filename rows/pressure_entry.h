// The total pressure as users type it: a number with a unit ("84.5kPa",
// "1013.25 hPa", "760mmHg"; a bare number is kPa, psi in the inch-pound
// system), an altitude ("1600" m, "5250ft"; a bare number is feet in the
// inch-pound system), or a table column of pressures ("P[kPa]").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/total_pressure.h"
#include "text/unit_systems.h"

namespace vaporin::rows {

// A pressure read [mmHg], or why there is none: not a number, an unknown
// unit, or outside the supported range (the text says which).
struct PressureReading {
  std::optional<double> mmHg;
  std::string problem;
};

// "NUMBER[UNIT]", white space allowed between; units of PressureUnitNamed,
// kPa when none is written (psi in `system` IP). A written unit holds in
// every system.
PressureReading ReadPressureText(std::string_view text, std::string_view separator,
                                 text::UnitSystem system = text::UnitSystem::kConventional);

// "NUMBER[m|ft]", metres when no unit is written (feet in `system` IP,
// converted from the digits typed): the pressure of the standard
// atmosphere there.
PressureReading ReadAltitudeText(std::string_view text, std::string_view separator,
                                 text::UnitSystem system = text::UnitSystem::kConventional);

// A number already read: `value` in `unit`, or an altitude of `metres`, in
// the supported range (the altitude's own range text otherwise), as the
// text readers above take them; for callers that hold numbers, not text.
PressureReading PressureInRange(double value, PressureUnit unit);
PressureReading AltitudeInRange(double metres);

// A program's --pressure or --altitude option, whichever is given (the
// pressure when both are), read in the run's `system`; 760 mmHg when
// neither is.
PressureReading ReadPressureOption(const std::optional<std::string>& pressure,
                                   const std::optional<std::string>& altitude,
                                   std::string_view separator,
                                   text::UnitSystem system = text::UnitSystem::kConventional);

// A number in `unit`, as a table's pressure column holds it.
PressureReading ReadPressureCell(std::string_view cell, PressureUnit unit,
                                 std::string_view separator);

// Whether a header names the pressure column: "P" alone or with a unit in
// brackets or parentheses ("P[hPa]", " p (mmHg) "), whatever the unit.
bool NamesPressureColumn(std::string_view header);
// The unit of such a column, kPa for "P" alone; nothing for a unit that is
// none of PressureUnitNamed's.
std::optional<PressureUnit> PressureColumnUnit(std::string_view header);

// A total pressure [mmHg] for a message, as `system` shows it: "94.322 kPa"
// (conventional and SI), "13.680 psi (27.85 inHg)" in inch-pound units;
// `separator` for decimals.
std::string TotalPressureText(double mmHg, text::UnitSystem system, std::string_view separator);
// An elevation [m] so: "600 m", or "1969 ft".
std::string ElevationText(double metres, text::UnitSystem system, std::string_view separator);

}  // namespace vaporin::rows
