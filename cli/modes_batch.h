// An air handler's modes over every row of a weather or logger file: each
// row's outdoor air gets, for every case of the modes file, the first mode
// that keeps the supply inside its envelope, with the supply state and the
// loads; and the cases' hours and energy by mode, month and hour of day.
// Parallel on all cores in bounded memory, written in input order, summed
// in input order: the same bytes for every thread count.
#pragma once

#include <stop_token>
#include <vector>

#include "cli/byte_stream.h"
#include "cli/process_batch.h"
#include "cli/table_batch.h"
#include "modes/mode_file.h"

namespace vaporin::cli {

// As a chain's batch: the input's delimiter and time column, the output's
// format and digits, the threads.
using ModesBatchSettings = ProcessBatchSettings;

struct ModesBatchCounts : TimedBatchCounts {
  // Per case, every row counted as one hour: scale by HoursPerRow().
  std::vector<modes::YearTotals> totals;
};

// Throws BatchUsageError before anything is written, and StreamError.
ModesBatchCounts RunModesBatch(ByteSource& in, ByteSink& out, const ModesBatchSettings& settings,
                               const std::vector<modes::ModesCase>& cases,
                               const MoistAirState& initialized, std::stop_token stop);

}  // namespace vaporin::cli
