// Columns a command adds to every row of a batch after its status, from the
// row's cells and the state solved from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rows/csv_reader.h"
#include "rows/input_columns.h"
#include "rows/row_solver.h"

namespace vaporin::cli {

// How a row's added cells went: a failure counts the row as failed, a
// warning as warned in its added columns, like the row's own status.
struct AddedOutcome {
  enum class Kind { kOk, kWarned, kFailed } kind = Kind::kOk;
  std::string text;  // why, as the summary of the run quotes it
};

struct AddedCell {
  std::string text;     // as written in delimited output
  bool number = false;  // a JSON number (with a full stop), else a JSON string
};

class AddedColumns {
 public:
  virtual ~AddedColumns() = default;
  // The names of the columns, once a file's columns are known (before its
  // first row); may look up columns of its own there. Throws
  // BatchUsageError naming the file.
  virtual std::vector<std::string> Prepare(const rows::InputColumns& layout,
                                           const std::string& file) = 0;
  // The cells of one row, solved at `pressure` [mmHg], as many as Prepare
  // named, numbers written with `separator`; called from any thread.
  virtual AddedOutcome Cells(const rows::CsvRecord& record, const rows::RowResult& result, double pressure,
                     std::string_view separator, std::vector<AddedCell>& cells) const = 0;
};

}  // namespace vaporin::cli
