// What the batches that run a table's rows through air-handling settings
// (a chain, an air handler's modes) share: the counts of chunks added in
// input order, the logging interval the rows stand for, and the line that
// names the failed rows.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "cli/batch.h"

namespace vaporin::cli {

// The counts of a run whose rows stand for the logging interval of their
// time column.
struct TimedBatchCounts {
  BatchCounts rows;  // rows, failed
  // The logging interval, the median step of the time column; unset without
  // one, when each row is taken as one hour.
  std::optional<std::chrono::seconds> interval;
  bool timeColumn = false;  // a time column was read, with or without an interval
  double HoursPerRow() const {
    return interval ? static_cast<double>(interval->count()) / 3600.0 : 1.0;
  }
};

// A chunk's counts added to those of the chunks before it.
void AddChunkCounts(BatchCounts& total, const BatchCounts& chunk);

// "{source}: 2 of 10 rows failed; first at line 4: …", in the run's language.
std::string FailedRowsText(const BatchCounts& counts, const std::string& source);

}  // namespace vaporin::cli
