#include "app/pressure_setting.h"

#include <cmath>
#include <limits>

namespace vaporin::app {
namespace {

constexpr int kMostDecimals = 9;
constexpr double kMostDigits = std::numeric_limits<std::int32_t>::max();

enum StoredUnit : std::int32_t {
  kStoredKPa = 0,
  kStoredHPa,
  kStoredMmHg,
  kStoredMetres,
  kStoredPsi,
  kStoredInHg,
  kStoredFeet
};

double PowerOfTen(int n) {
  double p = 1.0;
  for (int k = 0; k < n; ++k) p *= 10.0;
  return p;
}

// digits / 10^decimals in extended precision, rounded once: the value a
// correctly rounding reader gives the same digits typed.
long double ExtendedOf(std::int32_t digits, int decimals) {
  long double p = 1.0L;
  for (int k = 0; k < decimals; ++k) p *= 10.0L;
  return static_cast<long double>(digits) / p;
}

}  // namespace

StoredPressure StoredPressureOf(const PressureEntry& entry) {
  StoredPressure stored;
  const double mmHg = TotalPressureOf(entry);
  const double pascals = std::round(KPaOfMmHg(mmHg) * 1000.0);
  if (std::isfinite(pascals) && std::fabs(pascals) <= kMostDigits)
    stored.pascals = static_cast<std::int32_t>(pascals);
  PressureEntry kept = entry;
  if (entry.altitude && entry.feet) {
    stored.unit = kStoredFeet;
    kept.value = *entry.feet;
  } else if (entry.altitude) {
    stored.unit = kStoredMetres;
  } else if (entry.unit == PressureUnit::kHPa) {
    stored.unit = kStoredHPa;
  } else if (entry.unit == PressureUnit::kMmHg) {
    stored.unit = kStoredMmHg;
  } else if (entry.unit == PressureUnit::kPsi) {
    stored.unit = kStoredPsi;
  } else if (entry.unit == PressureUnit::kInHg) {
    stored.unit = kStoredInHg;
  } else {
    stored.unit = kStoredKPa;
    // Pascals in kPa as MmHgOf takes them, so the pressure keeps its bits.
    if (entry.unit == PressureUnit::kPa) {
      kept.value = entry.value / 1000.0;
    } else if (entry.unit != PressureUnit::kKPa) {
      kept.value = KPaOfMmHg(mmHg);
    }
  }
  // The fewest decimals that give the value back exactly; past nine, or
  // past the digits' range, as many as fit.
  if (!std::isfinite(kept.value)) return stored;
  for (int d = 0; d <= kMostDecimals; ++d) {
    const double scaled = std::round(kept.value * PowerOfTen(d));
    if (std::fabs(scaled) > kMostDigits) break;
    stored.digits = static_cast<std::int32_t>(scaled);
    stored.decimals = d;
    if (scaled / PowerOfTen(d) == kept.value) break;
  }
  return stored;
}

PressureEntry EntryOfStored(std::int32_t pascals, std::optional<std::int32_t> digits,
                            std::optional<std::int32_t> decimals, std::optional<std::int32_t> unit) {
  if (digits && decimals && unit && *decimals >= 0 && *decimals <= kMostDecimals) {
    const double value = *digits / PowerOfTen(*decimals);
    switch (*unit) {
      case kStoredKPa: return {value, PressureUnit::kKPa, false};
      case kStoredHPa: return {value, PressureUnit::kHPa, false};
      case kStoredMmHg: return {value, PressureUnit::kMmHg, false};
      case kStoredMetres: return {value, PressureUnit::kKPa, true};
      case kStoredPsi: return {value, PressureUnit::kPsi, false};
      case kStoredInHg: return {value, PressureUnit::kInHg, false};
      case kStoredFeet: return AltitudeInFeet(ExtendedOf(*digits, *decimals));
      default: break;
    }
  }
  return {pascals / 1000.0, PressureUnit::kKPa, false};
}

}  // namespace vaporin::app
