// Reading a table of states onto the chart: the same reader, header rules
// and units as the command line's batch (two input columns; "." for
// decimals; H in kcal/kg, in kJ/kg with `si`), or a file that command
// wrote (its DB and X columns are taken). A column named time, timestamp,
// datetime, date, 日時, 時刻 or 日付 gives each row its month and hour and the
// data its logging interval. Rows are solved on all cores.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_data.h"
#include "engine/moist_air.h"
#include "rows/byte_source.h"
#include "rows/input_columns.h"

namespace vaporin::chart {

struct DataReadOptions {
  bool si = false;
  // The two input columns by header, as --columns names them; none: found
  // by their headers.
  std::vector<rows::ColumnChoice> columns;
  char delimiter = 0;  // ',', ';' or '\t'; 0: found from the header line
  std::stop_token stop;  // a stop request ends the read with SolveCancelled
  // Share done (0 to 1), called now and then from the reading thread.
  std::function<void(double)> progress;
};

// The rows of `source`; `file` names it in messages. A row that gives no
// state of air (an empty or unreadable cell, no solution, not real air) is
// skipped and counted. Throws rows::ColumnsError for a header without its
// two columns, rows::StreamError when reading fails, SolveCancelled when
// stopped.
DataSet ReadData(rows::ByteSource& source, const std::string& file,
                 const MoistAirState& constants, const DataReadOptions& options);

// A time as logged, "2024-07-01 13:00", "2024/07/01T13:00:00" and the like:
// minutes since 1970-01-01, with the month and hour. None when unreadable.
struct LoggedTime {
  std::int64_t minutes = 0;
  int month = 0;
  int hour = 0;
};
std::optional<LoggedTime> ReadLoggedTime(std::string_view text);

}  // namespace vaporin::chart
