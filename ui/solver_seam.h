// The solve the window hands to its worker thread, through a seam: the
// application passes the engine, tests pass a solver they can hold open.
#pragma once

#include <cstdint>

#include "engine/moist_air.h"
#include "engine/solve_control.h"
#include "engine/state_solver.h"

namespace vaporin::ui {

class SolverSeam {
 public:
  virtual ~SolverSeam() = default;
  // Solves `record` as the engine's watched SolveState does, on the calling
  // thread (the window's worker): SolveCancelled once `control.stop` is
  // requested, ArithmeticError on a fault, the refusal through `notice`.
  virtual SolveOutcome Solve(MoistAirState& record, std::int32_t pairCode, double firstValue,
                             double secondValue, RefusalNotice& notice,
                             const SolveControl& control) = 0;
  // Ends the solver's own worker threads; no solve is running then. Called
  // on every way out of the program.
  virtual void StopThreads() noexcept = 0;
};

// The engine's solver.
class EngineSolver final : public SolverSeam {
 public:
  SolveOutcome Solve(MoistAirState& record, std::int32_t pairCode, double firstValue,
                     double secondValue, RefusalNotice& notice,
                     const SolveControl& control) override;
  void StopThreads() noexcept override;
};

}  // namespace vaporin::ui
