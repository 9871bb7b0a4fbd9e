// The unit a column's header gives its values, as the batch reads it, and a
// number of such a column in the calculator's unit. Every reader of columns
// (files, and the Python module's frames and quantities) takes units here.
#pragma once

#include <string>
#include <string_view>

#include "rows/column_units.h"
#include "rows/columns_error.h"

namespace vaporin::rows {

// The unit text of `header`, whether or not its name is a quantity's: in
// brackets or parentheses at its end ("Temp_1 (°F)", "DB[K]"), or as
// ReadHeaderName finds it ("rh_pct", "RH%"). Empty when it gives none.
std::string HeaderUnitText(std::string_view header);

// The unit of a column of entry `quantity` (the six, or the dew point) whose
// unit text is `unitText`: kRunDefault for none. `where` names the column in
// the message of a unit the quantity cannot have. Throws ColumnsError.
Unit ColumnUnit(int quantity, const std::string& unitText, const std::string& where);

// The unit of the column headed `header` picked for `quantity` by `choice`
// (its name, "DB", or its name with a unit, "DB[°F]", which overrides the
// header's). Throws ColumnsError, as ColumnUnit.
Unit ChosenColumnUnit(int quantity, std::string_view choice, std::string_view header,
                      const std::string& where);

// `value` of a column in `unit`, in the calculator's unit, read as the cell
// holding its shortest decimal text reads: a double 298.15 in K is exactly
// 25 °C, as the cell "298.15" is. Throws ArithmeticError where the result
// leaves the double range.
Converted NumberInUnit(double value, Unit unit);

}  // namespace vaporin::rows
