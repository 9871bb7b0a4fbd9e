/*
 * Checks two numeric inputs and an optional pressure, converts the units, and forms the pair to
 * solve. It returns at the first bad input, so a row with several shows one problem and gets no
 * pair.
 */
#include "rows/number_row.h"

#include <cmath>

#include "engine/arithmetic_error.h"
#include "rows/header_units.h"
#include "rows/pressure_entry.h"
#include "rows/quantities.h"
#include "text/message_catalog.h"

namespace vaporin::rows {

RowEntry EntryOfNumbers(const NumberRow& row) {
  RowEntry entry;
  double values[2] = {row.values[0], row.values[1]};
  Unit units[2] = {row.units[0], row.units[1]};
  for (int m = 0; m < 2; ++m) {
    const std::string_view name = row.names[m];
    if (std::isnan(values[m])) {
      entry.problem = text::Fill(text::Tr("{1}: empty cell"), {name});
      return entry;
    }
    try {
      // Thrown so that an infinity shares the handler of an overflowing conversion and gets the
      // same text.
      if (std::isinf(values[m])) throw ArithmeticError("Floating point overflow");
      if (units[m] != Unit::kRunDefault) {
        const Converted converted = NumberInUnit(values[m], units[m]);
        values[m] = converted.value;
        units[m] = converted.unit;
      }
    } catch (const ArithmeticError&) {
      entry.problem = text::Fill(text::Tr("{1}: too large"), {name});
      return entry;
    }
  }
  // Unlike a NaN value, a NaN pressure is no problem: entry.pressure just stays as RowEntry starts
  // it.
  if (!std::isnan(row.pressure)) {
    const PressureReading p = PressureInRange(row.pressure, row.pressureUnit);
    if (!p.mmHg) {
      entry.problem = std::string(row.pressureName) + ": " + p.problem;
      return entry;
    }
    entry.pressure = p.mmHg;
  }
  entry.pair = FormPair(row.quantities[0], values[0], units[0], row.quantities[1], values[1],
                        units[1]);
  return entry;
}

}  // namespace vaporin::rows
