// One entered pair solved to the six results and the status word the
// command line's batch gives it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/moist_air.h"
#include "engine/solve_control.h"

namespace vaporin::python {

enum class RowStatus { kOk, kNoSolution, kNotPhysical, kError };

struct RowResult {
  RowStatus status = RowStatus::kError;
  // DB, RH, X, H, WB, V; H in kJ/kg with SI units. Unset for kError.
  std::array<double, 6> values{};
  std::string error;  // kError: the refusal or the fault, as shown
};

// Quantity `indexA` = `valueA` and `indexB` = `valueB` (different indices,
// in any order) solved on a copy of `initialized`. With `si` an entered H is
// in kJ/kg and the result H is given in kJ/kg. A stop through `control`
// throws SolveCancelled; everything else ends in the result.
RowResult SolveRow(const MoistAirState& initialized, int indexA, double valueA, int indexB,
                   double valueB, bool si, const SolveControl& control);

// "ok", "no-solution", "not-physical", or the error text.
std::string_view StatusOf(const RowResult& result);

}  // namespace vaporin::python
