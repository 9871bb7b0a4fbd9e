// The command line of vaporin-calc.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/value_text.h"
#include "rows/input_columns.h"
#include "rows/time_column.h"

namespace vaporin::cli {

enum class Format { kText, kCsv, kTsv, kJson, kJsonLines };

struct Options {
  std::vector<std::string> states;  // NAME=VALUE, one state
  bool si = false;
  std::optional<Format> format;  // unset: text, or the input's delimiter in batch
  Digits digits = Digits::kDisplay;
  bool locale = false;                // the user's decimal separator instead of "."
  bool strict = false;                // no solution / not real air: exit status 3
  std::optional<std::string> batch;   // file or "-"
  std::optional<std::string> output;  // batch: -o FILE
  char delimiter = 0;                 // batch input: 0 detects
  unsigned threads = 0;               // 0: every core
  std::vector<rows::ColumnChoice> columns;  // batch: --columns DB=Temp_1,RH=Hum_1
  // The total pressure as typed ("84.5kPa"), or the altitude ("1600",
  // "5250ft"); read with the decimal separator in force. At most one.
  std::optional<std::string> pressure;
  std::optional<std::string> altitude;
  std::vector<int> extras;  // extra outputs (rows/extra_quantities.h), in order
  rows::DateOrder dateOrder = rows::DateOrder::kUnset;  // batch: --date-order
};

// What parsing the command line ended with: options to run, or the text to
// print (help on stdout with status 0, a one-line usage error on stderr with
// status 2).
struct ParsedCommandLine {
  std::optional<Options> options;
  int exitStatus = 0;
  std::string out;
  std::string err;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const argv[]);

}  // namespace vaporin::cli
