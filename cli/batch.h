// Whole files: every row of a CSV file solved, in parallel on all cores and
// in bounded memory, written back in input order with the six results and a
// status column.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <vector>

#include "cli/added_columns.h"
#include "cli/byte_stream.h"
#include "cli/value_text.h"
#include "rows/input_columns.h"
#include "rows/table_reader.h"
#include "rows/time_column.h"
#include "text/unit_systems.h"

namespace vaporin::cli {

struct BatchSettings {
  std::string sourceName = "-";  // named in messages
  char delimiter = 0;            // 0: detected from the header row
  char outputDelimiter = 0;      // 0: the input's
  // In and out; cells of a column whose header names no unit are in it.
  text::UnitSystem units = text::UnitSystem::kConventional;
  Digits digits = Digits::kDisplay;
  std::string separator = ".";  // decimal separator, in and out
  // Whether the user named `separator` (--decimal, --locale); if not, a
  // file's cells may decide on "," (rows::TableReader::DecimalSeparator).
  bool separatorNamed = false;
  unsigned threads = 0;         // 0: every core
  std::size_t chunkRows = 0;    // rows handed to a thread at once; 0: from their cost
  bool jsonLines = false;       // one JSON object a row instead of delimited text
  std::vector<rows::ColumnChoice> columns;  // the input columns by name; empty: found
  double pressure = 760.0;      // mmHg, total pressure of rows without their own
  // The pressure is the user's (--pressure, --altitude): weather rows
  // without a station pressure take it in place of the elevation's.
  bool pressureGiven = false;
  std::vector<int> extras;      // extra outputs after the six (rows/extra_quantities.h)
  rows::DateOrder dateOrder = rows::DateOrder::kUnset;  // of the time column; kUnset: detected
  rows::TableFormat format = rows::TableFormat::kDetect;  // CSV, or a weather file
  std::vector<std::string> keep;  // weather fields carried to the output, by name
  // One of several files written as one table: a first column "file" names
  // it in every row, and the header is written once, by the first file.
  bool fileColumn = false;
  std::string* sharedHeader = nullptr;  // the header written; empty before the first file
  AddedColumns* added = nullptr;  // columns after the status; none when null
  // A row whose entry a recent row on its thread had is written as that one
  // was (not with added columns, which read the record); false solves every
  // row (the reference that reuse is tested by).
  bool reuseSolvedRows = true;
};

// A problem with the file as a whole (no header, missing or ambiguous input
// columns, a unit not understood): the one-line message names the file, the row and the columns.
class BatchUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BatchCounts {
  std::uint64_t rows = 0;             // rows written, the header not counted
  std::uint64_t blank = 0;            // blank lines passed through, no rows
  std::uint64_t failed = 0;           // rows with an error in their status
  std::uint64_t warned = 0;           // rows with no solution or not real air
  bool stopped = false;               // the stop came before the end; output incomplete
  std::uint64_t firstFailedLine = 0;  // line of the first failed row, and its status
  std::string firstFailure;
  std::uint64_t firstWarnedLine = 0;  // the same for the first warning
  std::string firstWarning;
  // Rows whose added columns warned (their own state fine): the same again.
  std::uint64_t addedWarned = 0;
  std::uint64_t firstAddedWarnedLine = 0;
  std::string firstAddedWarning;
  std::string timeNotice;  // why a column named as times was not read as times
  std::vector<std::string> readingNotices;  // rows::TableReader::ReadingNotices
  // Weather rows solved at the pressure of the station's elevation, having
  // no station pressure of their own.
  std::uint64_t elevationPressure = 0;
  // Said once when there are such rows: the pressure they were solved at.
  std::string pressureNotice;
};

// Called from one thread at a time with the rows written and the input
// bytes read so far.
using BatchProgress = std::function<void(std::uint64_t rows, std::uint64_t bytes)>;

// Reads `in` to its end and writes every row to `out`. Throws
// BatchUsageError before anything is written (also for a file whose header
// differs from the shared one), and StreamError.
BatchCounts RunBatch(ByteSource& in, ByteSink& out, const BatchSettings& settings,
                     std::stop_token stop, const BatchProgress& progress = {});

}  // namespace vaporin::cli
