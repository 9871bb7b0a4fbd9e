// Reading a table of states onto the chart: the table reader of every
// program (two input columns; "." for decimals; cells without a unit in
// their header in the chart's unit system; its time column and the order of
// its dates), or a file the command
// line's batch wrote (its DB and X columns are taken). The time column gives
// each row its month and hour and the data its logging interval. Rows are
// solved on all cores.
#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "chart/chart_data.h"
#include "engine/moist_air.h"
#include "rows/byte_source.h"
#include "rows/input_columns.h"
#include "rows/time_column.h"
#include "text/unit_systems.h"

namespace vaporin::chart {

struct DataReadOptions {
  // The unit system of cells whose header names no unit, as a batch run in
  // it reads them: H in kcal/kg, kJ/kg (SI) or Btu/lb, DB in degF under IP.
  text::UnitSystem units = text::UnitSystem::kConventional;
  // The two input columns by header, as --columns names them; none: found
  // by their headers.
  std::vector<rows::ColumnChoice> columns;
  char delimiter = 0;  // ',', ';' or '\t'; 0: found from the header line
  rows::DateOrder dateOrder = rows::DateOrder::kUnset;  // kUnset: as the cells decide
  // Dates the cells leave undecided are a ColumnsError, not a notice.
  bool timesNeeded = false;
  // The decimal separator of the cells, "," or "."; empty: "." unless the
  // cells of a file delimited by ";" read only with "," (rows::TableReader).
  std::string decimal;
  // The pressure [mmHg] the user gave, for weather rows without a station
  // pressure in place of the elevation's.
  std::optional<double> givenPressure;
  std::stop_token stop;  // a stop request ends the read with SolveCancelled
  // Share done (0 to 1), called now and then from the reading thread.
  std::function<void(double)> progress;
};

// The rows of `source`; `file` names it in messages. A row that gives no
// state of air (an empty or unreadable cell, a time that is no date, no
// solution, not real air) is skipped and counted; a blank line is no row.
// Throws rows::ColumnsError for a header without its two columns,
// rows::StreamError when reading fails, SolveCancelled when stopped.
DataSet ReadData(rows::ByteSource& source, const std::string& file,
                 const MoistAirState& constants, const DataReadOptions& options);

}  // namespace vaporin::chart
