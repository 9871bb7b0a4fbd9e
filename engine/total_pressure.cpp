#include "engine/total_pressure.h"

#include <cctype>
#include <cmath>

namespace vaporin {

using Extended = long double;

double MmHgOfKPa(double kPa) {
  return static_cast<double>((Extended(kPa) * kStdAtmMmHg) / kStdAtmKPa);
}

double KPaOfMmHg(double mmHg) {
  return static_cast<double>((Extended(mmHg) * kStdAtmKPa) / kStdAtmMmHg);
}

bool IsSupportedPressure(double mmHg) {
  static const double lowest = MmHgOfKPa(kLowestPressureKPa);
  static const double highest = MmHgOfKPa(kHighestPressureKPa);
  return mmHg >= lowest && mmHg <= highest;
}

double PressureAtAltitudeKPa(double metres) {
  // 2.25577e-5 per metre: the lapse rate over the sea-level temperature of
  // the standard atmosphere (0.0065 K/m / 288.15 K); 5.2559 = g M / (R L).
  const Extended base = 1.0L - 2.25577e-5L * metres;
  return static_cast<double>(kStdAtmKPa * std::pow(base, 5.2559L));
}

double AltitudeOfPressureKPa(double kPa) {
  const Extended ratio = std::pow(Extended(kPa) / kStdAtmKPa, 1.0L / 5.2559L);
  return static_cast<double>((1.0L - ratio) / 2.25577e-5L);
}

double MetresOfFeet(long double feet) { return static_cast<double>(feet * kMetresPerFoot); }

double FeetOfMetres(double metres) { return static_cast<double>(Extended(metres) / kMetresPerFoot); }

PressureEntry AltitudeInFeet(long double feet) {
  return {MetresOfFeet(feet), PressureUnit::kKPa, true, static_cast<double>(feet)};
}

namespace {

constexpr Extended kKPaPerPsi = 6.894757293168L;  // kPa per lbf/in2
constexpr Extended kMmHgPerInHg = 25.4L;           // mm per inch

struct UnitName {
  PressureUnit unit;
  std::string_view name;
};
constexpr UnitName kUnitNames[] = {
    {PressureUnit::kKPa, "kPa"},   {PressureUnit::kHPa, "hPa"},   {PressureUnit::kPa, "Pa"},
    {PressureUnit::kMmHg, "mmHg"}, {PressureUnit::kInHg, "inHg"}, {PressureUnit::kPsi, "psi"},
    {PressureUnit::kAtm, "atm"},
};

// The engine's own copy of text::SameLetters: text/ sits above the engine,
// which may include nothing of it. The unit names stay beside their
// conversions, where PressureUnitName writes them. The names are ASCII, so
// only the case of ASCII letters matters here, as in the text/ one.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

std::optional<PressureUnit> PressureUnitNamed(std::string_view name) {
  for (const UnitName& u : kUnitNames) {
    if (SameLetters(name, u.name)) return u.unit;
  }
  return std::nullopt;
}

std::string_view PressureUnitName(PressureUnit unit) {
  for (const UnitName& u : kUnitNames) {
    if (u.unit == unit) return u.name;
  }
  return {};
}

double MmHgOf(double value, PressureUnit unit) {
  switch (unit) {
    case PressureUnit::kKPa: return MmHgOfKPa(value);
    case PressureUnit::kHPa: return MmHgOfKPa(value / 10.0);
    case PressureUnit::kPa: return MmHgOfKPa(value / 1000.0);
    case PressureUnit::kPsi: return MmHgOfKPa(static_cast<double>(value * kKPaPerPsi));
    case PressureUnit::kMmHg: return value;
    case PressureUnit::kInHg: return static_cast<double>(value * kMmHgPerInHg);
    case PressureUnit::kAtm: return static_cast<double>(value * Extended(kStdAtmMmHg));
  }
  return value;
}

double ValueOfMmHg(double mmHg, PressureUnit unit) {
  switch (unit) {
    case PressureUnit::kKPa: return KPaOfMmHg(mmHg);
    case PressureUnit::kHPa: return KPaOfMmHg(mmHg) * 10.0;
    case PressureUnit::kPa: return KPaOfMmHg(mmHg) * 1000.0;
    case PressureUnit::kPsi: return static_cast<double>(KPaOfMmHg(mmHg) / kKPaPerPsi);
    case PressureUnit::kMmHg: return mmHg;
    case PressureUnit::kInHg: return static_cast<double>(mmHg / kMmHgPerInHg);
    case PressureUnit::kAtm: return static_cast<double>(mmHg / Extended(kStdAtmMmHg));
  }
  return mmHg;
}

double TotalPressureOf(const PressureEntry& entry) {
  if (entry.altitude) return MmHgOfKPa(PressureAtAltitudeKPa(entry.value));
  return MmHgOf(entry.value, entry.unit);
}

}  // namespace vaporin
