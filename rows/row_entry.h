// What one row of a table enters (its pair, its own pressure, or why it
// enters none), and the state solved from it.
#pragma once

#include <optional>
#include <string>

#include "engine/moist_air.h"
#include "engine/solve_control.h"
#include "rows/quantities.h"
#include "rows/row_solver.h"
#include "rows/time_column.h"

namespace vaporin::rows {

// The pair a row enters, or why it enters none (the text names the column).
// Each value keeps its column's unit.
struct RowEntry {
  std::optional<EnteredPair> pair;
  std::optional<double> pressure;  // mmHg, from the row's pressure cell when not empty
  std::optional<LoggedTime> time;  // from the time column, when it has one
  // A weather record without a station pressure, given that of the
  // station's elevation.
  bool elevationPressure = false;
  std::string problem;
};

// SolveRow of `entry`'s pair at its own pressure where it has one and at that
// of `initialized` otherwise; an entry without a pair is kError with its
// problem (RowError::kCell). SolveCancelled passes.
RowResult SolveEntry(const MoistAirState& initialized, RowEntry entry, text::UnitSystem units,
                     const SolveControl& control, ExtraSet extras = {});

}  // namespace vaporin::rows
