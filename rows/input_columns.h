// Which two columns of a table hold the entered quantities, found from its
// header row.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/total_pressure.h"
#include "rows/csv_reader.h"

namespace vaporin::rows {

// A header that does not name exactly two input columns; the one-line
// message names the file, the row and the columns.
class ColumnsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct InputColumns {
  int columns[2] = {0, 0};  // where the two inputs stand, from 0
  int quantities[2] = {0, 0};  // entry indices: the six, or kDewPointEntry
  // A total-pressure column ("P[kPa]"), which overrides the record's pressure
  // row by row: where it stands (-1 for none) and its unit.
  int pressureColumn = -1;
  PressureUnit pressureUnit = PressureUnit::kKPa;
  std::vector<std::string> names;  // header fields as written
};

// The input columns of `header`; `file` names it in messages. Throws
// ColumnsError.
InputColumns FindInputColumns(const CsvRecord& header, const std::string& file);

}  // namespace vaporin::rows
