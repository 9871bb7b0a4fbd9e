#include "rows/pressure_entry.h"

#include <cmath>

#include "rows/extra_quantities.h"
#include "text/number_format.h"
#include "text/ascii_text.h"
#include "text/message_catalog.h"
#include "text/number_format.h"
#include "text/number_reading.h"

namespace vaporin::rows {
namespace {

// The altitudes of the supported pressures, 110 and 40 kPa.
constexpr std::string_view kAltitudeRangeText =
    "the altitude must lie between -698 and 7,185 m (400 to 1,100 hPa)";

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The number and the unit word after it ("84.5kPa" -> "84.5", "kPa").
void SplitUnit(std::string_view text, std::string_view& number, std::string_view& unit) {
  text = text::TrimSpaces(text);
  std::size_t at = text.size();
  while (at > 0 && IsLetter(text[at - 1])) --at;
  // An exponent letter belongs to the number: "1e5" has no unit "e".
  number = text.substr(0, at);
  unit = text.substr(at);
}

PressureReading InRange(double mmHg) {
  PressureReading r;
  if (!IsSupportedPressure(mmHg)) {
    r.problem = std::string(text::Tr(kPressureRangeText));
    return r;
  }
  r.mmHg = mmHg;
  return r;
}

// Decimals of the inch-pound bounds: those the window's pressure field
// shows in each unit; altitudes to the foot.
constexpr int kPsiDecimals = 4;
constexpr int kInHgDecimals = 3;

// A bound as the metric messages write theirs: thousands grouped where the
// point is the separator (a comma would read as one), with the separator
// in force.
std::string BoundText(double value, int decimals, std::string_view separator) {
  const std::string number = text::FormatFixed(value, decimals, separator);
  return separator == "." ? text::GroupThousands(number) : number;
}

// The range said in `unit`, psi or inHg, in which an inch-pound user typed.
std::string InchPoundRangeText(PressureUnit unit, std::string_view separator) {
  const int decimals = unit == PressureUnit::kPsi ? kPsiDecimals : kInHgDecimals;
  const SupportedBounds b = SupportedPressureIn(unit, decimals);
  return text::Fill(text::Tr("the total pressure must lie between {1} and {2} {3} (400 to 1,100 hPa)"),
                    {BoundText(b.lowest, decimals, separator), BoundText(b.highest, decimals, separator),
                     PressureUnitName(unit)});
}

std::string FeetRangeText(std::string_view separator) {
  const SupportedBounds b = SupportedAltitudeFeet(0);
  return text::Fill(text::Tr("the altitude must lie between {1} and {2} ft (400 to 1,100 hPa)"),
                    {BoundText(b.lowest, 0, separator), BoundText(b.highest, 0, separator)});
}

std::string NotANumber(std::string_view text) {
  return text::Fill(text::Tr("\"{1}\" is not a number"), {text::TrimSpaces(text)});
}

std::optional<double> Number(std::string_view text, std::string_view separator,
                             std::string& problem) {
  text::NumberProblem why;
  const std::optional<double> v = text::ReadNumber(text, separator, why);
  if (!v) problem = NotANumber(text);
  return v;
}

}  // namespace

PressureReading ReadPressureText(std::string_view text, std::string_view separator,
                                 text::UnitSystem system) {
  std::string_view number;
  std::string_view unitName;
  SplitUnit(text, number, unitName);
  PressureReading r;
  if (text::TrimSpaces(number).empty()) {
    r.problem = NotANumber(text);
    return r;
  }
  const bool ip = system == text::UnitSystem::kIP;
  PressureUnit unit = ip ? PressureUnit::kPsi : PressureUnit::kKPa;
  if (!unitName.empty()) {
    const std::optional<PressureUnit> named = PressureUnitNamed(unitName);
    if (!named) {
      r.problem = text::Fill(
          text::Tr("unknown pressure unit \"{1}\"; use kPa, hPa, Pa, mmHg, inHg, psi or atm"),
          {unitName});
      return r;
    }
    unit = *named;
  }
  const std::optional<double> v = Number(number, separator, r.problem);
  if (!v) return r;
  r = InRange(TotalPressureOf({*v, unit, false}));
  if (!r.mmHg && ip && (unit == PressureUnit::kPsi || unit == PressureUnit::kInHg))
    r.problem = InchPoundRangeText(unit, separator);
  return r;
}

PressureReading ReadAltitudeText(std::string_view text, std::string_view separator,
                                 text::UnitSystem system) {
  std::string_view number;
  std::string_view unitName;
  SplitUnit(text, number, unitName);
  PressureReading r;
  // "nan", "inf" or "m" alone: no number, whatever the letters say.
  if (text::TrimSpaces(number).empty()) {
    r.problem = NotANumber(text);
    return r;
  }
  const bool ip = system == text::UnitSystem::kIP;
  const bool feet = unitName == "ft" || (ip && unitName.empty());
  if (unitName != "ft" && !unitName.empty() && unitName != "m") {
    r.problem = text::Fill(text::Tr("unknown altitude unit \"{1}\"; use m or ft"), {unitName});
    return r;
  }
  const std::optional<double> v = Number(number, separator, r.problem);
  if (!v) return r;
  // Feet from the digits typed, as the window converts them.
  r = AltitudeInRange(
      feet ? MetresOfFeet(text::EnteredExactly(text::TrimSpaces(number), separator, *v)) : *v);
  if (!r.mmHg && ip && feet) r.problem = FeetRangeText(separator);
  return r;
}

PressureReading ReadPressureCell(std::string_view cell, PressureUnit unit,
                                 std::string_view separator) {
  PressureReading r;
  const std::optional<double> v = Number(cell, separator, r.problem);
  if (!v) return r;
  return InRange(TotalPressureOf({*v, unit, false}));
}

PressureReading PressureInRange(double value, PressureUnit unit) {
  return InRange(TotalPressureOf({value, unit, false}));
}

PressureReading AltitudeInRange(double metres) {
  PressureReading r = InRange(TotalPressureOf({metres, PressureUnit::kKPa, true}));
  if (!r.mmHg) r.problem = std::string(text::Tr(kAltitudeRangeText));
  return r;
}

PressureReading ReadPressureOption(const std::optional<std::string>& pressure,
                                   const std::optional<std::string>& altitude,
                                   std::string_view separator, text::UnitSystem system) {
  if (pressure) return ReadPressureText(*pressure, separator, system);
  if (altitude) return ReadAltitudeText(*altitude, separator, system);
  PressureReading r;
  r.mmHg = kStdAtmMmHg;
  return r;
}

bool NamesPressureColumn(std::string_view header) {
  std::string_view name;
  std::string_view unit;
  return SplitHeader(header, name, unit) && (name == "P" || name == "p");
}

std::optional<PressureUnit> PressureColumnUnit(std::string_view header) {
  std::string_view name;
  std::string_view unit;
  if (!SplitHeader(header, name, unit)) return std::nullopt;
  if (name != "P" && name != "p") return std::nullopt;
  if (unit.empty()) return PressureUnit::kKPa;
  return PressureUnitNamed(unit);
}

std::string TotalPressureText(double mmHg, text::UnitSystem system, std::string_view separator) {
  // A total pressure to the pascal in kPa, as it is shown elsewhere
  // (101.325 kPa); to the thousandth of a psi (7 Pa) and the hundredth of an
  // inch of mercury (34 Pa), as inch-pound tables give them.
  constexpr int kKPaDecimals = 3, kPsiDecimals = 3, kInHgDecimals = 2;
  if (system != text::UnitSystem::kIP) {
    return text::FormatFixed(KPaOfMmHg(mmHg), kKPaDecimals, separator) + " kPa";
  }
  return text::FormatFixed(ValueOfMmHg(mmHg, PressureUnit::kPsi), kPsiDecimals, separator) +
         " psi (" + text::FormatFixed(ValueOfMmHg(mmHg, PressureUnit::kInHg), kInHgDecimals, separator) +
         " inHg)";
}

std::string ElevationText(double metres, text::UnitSystem system, std::string_view separator) {
  constexpr long double kMetresPerFoot = 0.3048L;  // exact
  if (system != text::UnitSystem::kIP) return text::FormatFixed(metres, 0, separator) + " m";
  return text::FormatFixed(static_cast<double>(metres / kMetresPerFoot), 0, separator) + " ft";
}

}  // namespace vaporin::rows
