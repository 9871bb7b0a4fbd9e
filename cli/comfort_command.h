// vaporin-calc comfort: PMV and PPD of one state or of every row of a batch,
// and the adaptive model's verdicts of a file's rows with their hours.
#pragma once

#include <memory>
#include <stop_token>
#include <string>

#include "cli/added_columns.h"
#include "cli/calc_streams.h"
#include "cli/options.h"

namespace vaporin::cli {

// The comfort of the state two entries give, at `pressure` [mmHg], in the
// run's format. Exit status as RunCalc's.
int RunComfortState(const Options& options, const std::string& separator, double pressure,
                    CalcStreams& streams, std::stop_token stop);

// The columns PMV, PPD, the verdict and the comfort status, added to a
// batch; a row's cells of columns named tr, speed, met, clo or work stand in
// for the options.
std::unique_ptr<AddedColumns> PmvColumns(const ComfortOptions& options, Digits digits);

// The adaptive verdict of every row of the batch file: the time, the outdoor
// dry bulb, the operative temperature, the outdoor mean, the comfort
// temperature and its limits, and the verdict; the hours of each verdict on
// stderr.
int RunAdaptive(const Options& options, const std::string& separator, double pressure,
                CalcStreams& streams, std::stop_token stop);

}  // namespace vaporin::cli
