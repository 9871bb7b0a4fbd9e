// The total pressure in the settings store, which holds 32-bit integers: the
// entry itself (its decimal digits, the count of decimals and its unit), so
// that the next run has the pressure of this one to the last bit, and the
// pressure in whole pascals beside it, which older files hold alone and
// older versions read.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/total_pressure.h"

namespace vaporin::app {

struct StoredPressure {
  std::int32_t pascals = 101325;
  // The entry: digits / 10^decimals in the unit of `unit` (0 kPa, 1 hPa,
  // 2 mmHg, 3 metres above sea level, 4 psi, 5 inHg, 6 feet above sea
  // level). Versions that know only the first four read the others' files
  // by their pascals.
  std::int32_t digits = 0;
  std::int32_t decimals = 0;
  std::int32_t unit = 0;
};

// `entry` as stored, in the unit it was typed in (an altitude in feet as
// its feet). An entry of more than nine significant digits keeps the nine
// the digits hold; one in a unit the window does not list (Pa, atm) is
// stored in kPa.
StoredPressure StoredPressureOf(const PressureEntry& entry);

// The entry a store held: the entry values when they are whole and named a
// unit (feet converted to metres as the window converts typed feet, from
// the stored digits), otherwise `pascals` as the entry of that many pascals
// in kPa (the pressure older files held, to the same bits as before).
PressureEntry EntryOfStored(std::int32_t pascals, std::optional<std::int32_t> digits,
                            std::optional<std::int32_t> decimals, std::optional<std::int32_t> unit);

}  // namespace vaporin::app
