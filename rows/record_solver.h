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
// more fields than the header, an input cell empty, too large or not a
// number (the text names the column). Each value keeps its column's unit.
RowEntry ReadEntry(const CsvRecord& record, const InputColumns& columns,
                   std::string_view separator);

// ReadEntry, then SolveRow, at the row's own pressure where its pressure cell
// has one and at that of `initialized` otherwise; a row that enters no pair
// is kError with the problem as its error. SolveCancelled passes.
RowResult SolveRecord(const MoistAirState& initialized, const CsvRecord& record,
                      const InputColumns& columns, std::string_view separator, bool si,
                      const SolveControl& control, bool extras = false);

}  // namespace vaporin::rows
