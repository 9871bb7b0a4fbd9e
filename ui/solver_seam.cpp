#include "ui/solver_seam.h"

#include "engine/solver_threads.h"

namespace vaporin::ui {

SolveOutcome EngineSolver::Solve(MoistAirState& record, std::int32_t pairCode, double firstValue,
                                 double secondValue, RefusalNotice& notice,
                                 const SolveControl& control) {
  return SolveState(record, pairCode, firstValue, secondValue, &notice, control);
}

void EngineSolver::StopThreads() noexcept { StopSolverThreads(); }

}  // namespace vaporin::ui
