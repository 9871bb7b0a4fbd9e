// Which two columns of a table hold the entered quantities, and in which
// units, found from its header row or named by the user.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/total_pressure.h"
#include "rows/column_units.h"
#include "rows/columns_error.h"
#include "rows/csv_reader.h"
#include "rows/time_column.h"

namespace vaporin::rows {

struct InputColumns {
  int columns[2] = {0, 0};  // where the two inputs stand, from 0
  int quantities[2] = {0, 0};  // entry indices: the six, or kDewPointEntry
  Unit units[2] = {Unit::kRunDefault, Unit::kRunDefault};
  // A total-pressure column ("P[kPa]"), which overrides the record's pressure
  // row by row: where it stands (-1 for none) and its unit.
  int pressureColumn = -1;
  PressureUnit pressureUnit = PressureUnit::kKPa;
  // The time column (-1 for none) and how its dates are read; set by the
  // table reader once the file's cells or the user decided the order.
  int timeColumn = -1;
  DateOrder dateOrder = DateOrder::kUnset;
  // A column of times of day that completes the dates of timeColumn, as
  // "Date" and "Time" side by side; -1 for none.
  int timeOfDayColumn = -1;
  std::vector<std::string> names;  // header fields as written
  // A weather file's records, each with its time put first: the entry is
  // read from the weather fields (rows/epw_file.h), and rows without a
  // station pressure take `weatherPressure` [mmHg], that of the station's
  // elevation.
  bool weather = false;
  double weatherPressure = 760.0;  // mmHg
  // Why the elevation gives no pressure, for the rows that would need it;
  // empty when weatherPressure holds.
  std::string weatherPressureProblem;
  bool weatherPressureGiven = false;  // weatherPressure is the user's, not the elevation's
  // The columns written out with the results, in order; empty: every one.
  std::vector<int> written;
};

// A column picked by the user: quantity `quantity` (a name with an optional
// unit, "DB" or "DB[°F]") is in the column whose header is `column`.
struct ColumnChoice {
  std::string quantity;
  std::string column;
};

// "DB=Temp_1,RH=Hum_1" as two choices. Throws ColumnsError.
std::vector<ColumnChoice> ParseColumnChoices(std::string_view text);

// The input columns of `header`; `file` names it in messages. Without
// `chosen` they are the two columns whose headers name a quantity; the
// result columns of an earlier run (the six quantities in order, then a
// status column) are not counted, so a run's output reads as input again.
// With `chosen` (two choices) they are the columns named there. Throws
// ColumnsError.
InputColumns FindInputColumns(const CsvRecord& header, const std::string& file,
                              const std::vector<ColumnChoice>& chosen = {});

}  // namespace vaporin::rows
