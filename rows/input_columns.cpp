#include "rows/input_columns.h"

#include <optional>

#include "rows/extra_quantities.h"
#include "rows/pressure_entry.h"
#include "rows/quantities.h"

namespace vaporin::rows {

InputColumns FindInputColumns(const CsvRecord& header, const std::string& file) {
  InputColumns layout;
  layout.names = header.fields;
  int found = 0;
  std::string foundNames;
  for (std::size_t k = 0; k < header.fields.size(); ++k) {
    if (NamesPressureColumn(header.fields[k])) {
      const std::optional<PressureUnit> unit = PressureColumnUnit(header.fields[k]);
      if (!unit) {
        throw ColumnsError(file + ": line 1: column " + std::to_string(k + 1) + " (" +
                           header.fields[k] +
                           "): unknown pressure unit; use kPa, hPa, Pa, mmHg, inHg, psi or atm");
      }
      if (layout.pressureColumn >= 0) {
        throw ColumnsError(file + ": line 1: columns " +
                           std::to_string(layout.pressureColumn + 1) + " and " +
                           std::to_string(k + 1) + " both name the pressure P");
      }
      layout.pressureColumn = static_cast<int>(k);
      layout.pressureUnit = *unit;
      continue;
    }
    const std::optional<int> q = EntryQuantityOfHeader(header.fields[k]);
    if (!q) continue;
    for (int m = 0; m < found && m < 2; ++m) {
      if (layout.quantities[m] == *q) {
        throw ColumnsError(file + ": line 1: columns " + std::to_string(layout.columns[m] + 1) +
                           " and " + std::to_string(k + 1) + " both name " +
                           std::string(EntryName(*q)));
      }
    }
    if (found < 2) {
      layout.columns[found] = static_cast<int>(k);
      layout.quantities[found] = *q;
    }
    foundNames += (found ? ", " : "") + header.fields[k];
    ++found;
  }
  if (found != 2) {
    throw ColumnsError(
        file + ": line 1: the header must name exactly two input columns of DB, RH, X, H, WB, V; " +
        (found == 0 ? std::string("found none") : "found " + foundNames));
  }
  return layout;
}

}  // namespace vaporin::rows
