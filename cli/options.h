// The command line of vaporin-calc.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/value_text.h"
#include "rows/input_columns.h"
#include "text/unit_systems.h"
#include "rows/table_reader.h"
#include "rows/time_column.h"

namespace vaporin::cli {

enum class Format { kText, kCsv, kTsv, kJson, kJsonLines };

// `vaporin-calc comfort`: the comfort of the state (or of every row) by
// Fanger's PMV and PPD, or the adaptive verdicts of a file's hours.
struct ComfortOptions {
  std::optional<double> tr;  // mean radiant temperature [degC]; unset: the dry bulb
  double speed = 0.1;        // air speed [m/s]
  double met = 1.2;          // metabolic rate [met]
  double clo = 0.5;          // clothing insulation [clo]
  double work = 0;           // external work [met]
  double limit = 0.5;        // |PMV| at most this is comfortable
  std::optional<std::string> adaptive;  // "ashrae" or "en": the adaptive model
  std::string acceptability;  // ASHRAE 55: 80 or 90; EN 16798-1: I, II or III
  int days = 7;               // ASHRAE 55's prevailing mean over 7 to 30 days
  std::optional<double> operative;  // adaptive: the indoor operative temperature [degC]
};

struct Options {
  std::vector<std::string> states;  // NAME=VALUE, one state
  text::UnitSystem units = text::UnitSystem::kConventional;  // --units; --si is kSI
  std::optional<Format> format;  // unset: text, or the input's delimiter in batch
  Digits digits = Digits::kDisplay;
  bool locale = false;                // the user's decimal separator instead of "."
  std::optional<std::string> decimal;  // --decimal: "," or ".", in and out
  bool strict = false;                // no solution / not real air: exit status 3
  std::optional<std::string> batch;   // file or "-"
  std::vector<std::string> moreBatch;  // files after the first, written with a file column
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
  rows::TableFormat formatIn = rows::TableFormat::kDetect;  // batch: --format-in
  std::vector<std::string> keep;  // batch: --keep, weather fields by name
  std::optional<ComfortOptions> comfort;  // the comfort command
};

}  // namespace vaporin::cli
