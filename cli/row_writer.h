// One row of a batch written out: the input's cells, the six results, the
// extras asked for and the status, as delimited text or as one JSON object a
// line.
#pragma once

#include <vector>
#include <string>
#include <string_view>

#include "cli/batch.h"
#include "cli/solved_rows.h"
#include "engine/moist_air.h"
#include "engine/solve_control.h"
#include "rows/csv_reader.h"
#include "rows/input_columns.h"
#include "rows/row_solver.h"

namespace vaporin::cli {

class RowWriter {
 public:
  // `delimiter` serves delimited output; `newline` ends every line.
  RowWriter(const rows::InputColumns& layout, const BatchSettings& settings, char delimiter,
            std::string_view newline);

  // The header line; nothing for JSON Lines.
  void Header(std::string& out) const;

  // Appends the row with its results and counts it; a blank line stays a
  // blank line (none in JSON Lines) and is no row. Every delimited row has
  // the header's fields: cells a short row lacks are empty, and the cells
  // past the header's last are kept in its last column, as delimited text.
  // SolveCancelled passes. With `solved`, a row whose entry it holds is
  // written from there, and a row solved here is kept in it.
  void Row(const rows::CsvRecord& record, std::string& out, BatchCounts& counts,
           const SolveControl& control, SolvedRows* solved = nullptr) const;

 private:
  // The input's cells, then the results, the extras, the status and the
  // added columns (`pressure` [mmHg]: the row's, for them).
  void DelimitedInput(const rows::CsvRecord& record, std::string& out) const;
  AddedOutcome DelimitedResults(const rows::CsvRecord& record, const rows::RowResult& result,
                        double pressure, std::string& out) const;
  void JsonInput(const rows::CsvRecord& record, std::string& out) const;
  AddedOutcome JsonResults(const rows::CsvRecord& record, const rows::RowResult& result, double pressure,
                   std::string& out) const;
  void CountRow(const rows::CsvRecord& record, const SolvedRow& row, BatchCounts& counts,
                const AddedOutcome& added = {}) const;

  const rows::InputColumns layout_;  // units in the run's system
  const BatchSettings& settings_;
  char delimiter_;
  std::string newline_;
  std::vector<std::string> resultNames_;  // the six, the extras, the status
  rows::ExtraSet extraSet_;               // the extras asked for
  std::vector<std::string> jsonNames_;  // the input's names, made unique
  // The input's columns written, in order: layout.written, or every one.
  std::vector<std::size_t> written_;
  std::vector<std::string> addedNames_;  // of settings.added, after the status
  MoistAirState initialized_{};
};

}  // namespace vaporin::cli
