// One row entered as numbers rather than as the text of cells (the Python
// module's arrays): the checks and the unit conversion a cell of the same
// value gets in a table; SolveEntry (row_entry.h) solves what it enters.
#pragma once

#include <string>
#include <string_view>

#include "engine/total_pressure.h"
#include "rows/column_units.h"
#include "rows/row_entry.h"

namespace vaporin::rows {

struct NumberRow {
  int quantities[2] = {0, 0};  // entry indices: the six, or kDewPointEntry
  double values[2] = {0, 0};   // NaN: an empty cell
  Unit units[2] = {Unit::kRunDefault, Unit::kRunDefault};
  std::string_view names[2];   // of the inputs, in the problem of a bad value
  double pressure = 0;         // the row's own total pressure in `pressureUnit`; NaN: none
  PressureUnit pressureUnit = PressureUnit::kKPa;
  std::string_view pressureName;
};

// The pair `row` enters, or why it enters none, in the words ReadEntry uses
// for a cell of that value: "DB: empty cell" for NaN, "DB: too large" for an
// infinity or a conversion past the double range, the pressure's range.
RowEntry EntryOfNumbers(const NumberRow& row);

}  // namespace vaporin::rows
