// One data row of a table solved: its two input cells read with the user's
// decimal separator, then the state solved as the window solves it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/moist_air.h"
#include "engine/solve_control.h"
#include "rows/csv_reader.h"
#include "rows/input_columns.h"
#include "rows/quantities.h"
#include "rows/row_entry.h"
#include "rows/row_solver.h"

namespace vaporin::rows {

// A line with nothing on it but spaces or tabs: no row, passed through as a
// blank line.
bool IsBlankRecord(const CsvRecord& record);

// The pair a row enters, or why it enters none: a quoted field left open,
// more fields than the header, a time cell that is no date (in the order of
// the columns), an input cell empty, too large or not a number, a pressure
// cell not read (the text names the column). Each value keeps its column's
// unit. The row's time is read even where its other cells fail, so that
// every row with a time counts towards the logging interval.
RowEntry ReadEntry(const CsvRecord& record, const InputColumns& columns,
                   std::string_view separator);

// The number in one input cell of column `name`, or why it holds none: the
// row's problem "NAME: empty cell", "NAME: too large" or "NAME: not a number".
struct CellReading {
  std::optional<double> value;
  std::string problem;
};
CellReading ReadInputCell(std::string_view cell, std::string_view separator, std::string_view name);

// The dry bulb [°C] of a row read on its own, whatever its other input
// holds: the cell of its DB input column (in that column's unit, which
// EnterInSystem made explicit) or a weather record's dry bulb; none where
// the row enters no DB or its cell is not one.
std::optional<double> ReadDryBulb(const CsvRecord& record, const InputColumns& columns,
                                  std::string_view separator);

// ReadEntry, then SolveEntry (row_entry.h).
RowResult SolveRecord(const MoistAirState& initialized, const CsvRecord& record,
                      const InputColumns& columns, std::string_view separator,
                      text::UnitSystem units,
                      const SolveControl& control, ExtraSet extras = {});

}  // namespace vaporin::rows
