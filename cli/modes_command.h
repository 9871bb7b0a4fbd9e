// `vaporin-calc modes`: an air handler's modes of operation over every hour
// of a weather or logger file, with a summary of hours and energy by mode.
#pragma once

#include <optional>
#include <stop_token>
#include <string>

#include "cli/calc_run.h"
#include "cli/process_command.h"

namespace vaporin::cli {

struct ModesOptions {
  AirOptions air;  // --si, --format (csv, tsv or jsonl), --digits, --locale, --pressure, --altitude
  std::string modesFile;
  std::string batch;  // the weather or logger file, "-" for stdin
  std::optional<std::string> output, summary;
  std::string delimiter;
  std::string dateOrder;  // as typed: dmy, mdy or ymd
  std::string formatIn;   // csv or epw; empty: a weather file is known by its first line
  unsigned threads = 0;
};

// Exit status as RunCalc: 0 done (hours no mode serves are counted, not
// failed), 1 rows whose air could not be read or solved, 2 usage error
// (the modes file included), 130 stopped.
int RunModes(const ModesOptions& options, CalcStreams& streams, std::stop_token stop);


}  // namespace vaporin::cli
