#include "rows/number_row.h"

#include <cmath>

#include "engine/arithmetic_error.h"
#include "rows/header_units.h"
#include "rows/quantities.h"
#include "text/message_catalog.h"

namespace vaporin::rows {

RowEntry EntryOfNumbers(const NumberRow& row) {
  RowEntry entry;
  double values[2] = {row.values[0], row.values[1]};
  Unit units[2] = {row.units[0], row.units[1]};
  for (int m = 0; m < 2; ++m) {
    const std::string_view name = row.names[m];
    if (std::isnan(values[m])) {
      entry.problem = text::Fill(text::Tr("{1}: empty cell"), {name});
      return entry;
    }
    try {
      if (std::isinf(values[m])) throw ArithmeticError("Floating point overflow");
      if (units[m] != Unit::kRunDefault) {
        const Converted converted = NumberInUnit(values[m], units[m]);
        values[m] = converted.value;
        units[m] = converted.unit;
      }
    } catch (const ArithmeticError&) {
      entry.problem = text::Fill(text::Tr("{1}: too large"), {name});
      return entry;
    }
  }
  if (!std::isnan(row.pressure)) {
    const double mmHg = MmHgOf(row.pressure, row.pressureUnit);
    if (!IsSupportedPressure(mmHg)) {
      entry.problem = std::string(row.pressureName) + ": " + std::string(text::Tr(kPressureRangeText));
      return entry;
    }
    entry.pressure = mmHg;
  }
  entry.pair = FormPair(row.quantities[0], values[0], units[0], row.quantities[1], values[1],
                        units[1]);
  return entry;
}

RowResult SolveEntry(const MoistAirState& initialized, RowEntry entry, bool si,
                     const SolveControl& control, bool extras) {
  if (!entry.pair) {
    RowResult result;
    result.status = RowStatus::kError;
    result.error = std::move(entry.problem);
    result.errorKind = RowError::kCell;
    return result;
  }
  if (!entry.pressure || *entry.pressure == initialized.Pressure) {
    return SolveRow(initialized, *entry.pair, si, control, extras);
  }
  // The record of the last other pressure on this thread: rows of a logger
  // often share one.
  thread_local MoistAirState atPressure{};
  if (atPressure.Pressure != *entry.pressure) InitializeMoistAir(atPressure, *entry.pressure);
  return SolveRow(atPressure, *entry.pair, si, control, extras);
}

}  // namespace vaporin::rows
