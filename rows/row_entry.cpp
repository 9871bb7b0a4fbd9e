#include "rows/row_entry.h"

namespace vaporin::rows {

RowResult SolveEntry(const MoistAirState& initialized, RowEntry entry, text::UnitSystem units,
                     const SolveControl& control, ExtraSet extras) {
  if (!entry.pair) {
    RowResult result;
    result.status = RowStatus::kError;
    result.error = std::move(entry.problem);
    result.errorKind = RowError::kCell;
    return result;
  }
  if (!entry.pressure || *entry.pressure == initialized.Pressure) {
    return SolveRow(initialized, *entry.pair, units, control, extras);
  }
  // The record of the last other pressure on this thread: rows of a logger
  // often share one.
  thread_local MoistAirState atPressure{};
  if (atPressure.Pressure != *entry.pressure) InitializeMoistAir(atPressure, *entry.pressure);
  return SolveRow(atPressure, *entry.pair, units, control, extras);
}

}  // namespace vaporin::rows
