// Runs one calculation at a time on a worker thread, so that the window keeps
// repainting and answering while a scan takes seconds or minutes. The worker
// solves a copy of the record; what it found comes back to the thread that
// owns the runner (the GUI thread) as a whole, and only there is anything
// shown.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <QObject>

#include "engine/moist_air.h"
#include "engine/solve_control.h"
#include "engine/solved_state.h"
#include "engine/state_solver.h"

namespace vaporin::ui {

class SolverSeam;

// The end of one calculation, as the worker left it.
struct CalculationResult {
  // The entry solved and judged (after a fault: the record with the members
  // written before it, as the engine leaves them).
  SolvedState solved;
  // The engine's refusals, in the order given, for the GUI thread to show.
  std::vector<Refusal> refusals;
  // The error that ended the solve, if any; never a SolveCancelled.
  std::exception_ptr error;
};

class CalculationRunner final : public QObject {
  Q_OBJECT

 public:
  explicit CalculationRunner(SolverSeam& solver, QObject* parent = nullptr);
  // Stops a running calculation and waits for the worker.
  ~CalculationRunner() override;

  CalculationRunner(const CalculationRunner&) = delete;
  CalculationRunner& operator=(const CalculationRunner&) = delete;

  using Done = std::function<void(const CalculationResult&)>;
  // Solves a copy of `record` for its entered pair (PairCode, FirstValue,
  // SecondValue) on a worker thread and returns at once; `done`
  // runs later on this object's thread, unless the calculation is cancelled
  // first. A worker still ending from a cancel is waited for first (it stops
  // within the engine's polling interval).
  void Start(const MoistAirState& record, Done done);
  // Whether a started calculation has neither ended nor been cancelled.
  bool Running() const { return running_; }
  // The share of the grid settled so far, in whole percent.
  int Percent() const;
  // Asks the worker to stop and forgets the calculation: its `done` never
  // runs. Returns at once.
  void Cancel();
  // Cancels, waits for the worker to end and stops the solver's own threads:
  // nothing of the calculation runs afterwards. For every way out.
  void Shutdown() noexcept;

 private:
  void Finish(std::uint64_t generation, const CalculationResult& result);
  void JoinWorker() noexcept;

  SolverSeam& solver_;
  std::jthread worker_;
  std::uint64_t generation_ = 0;
  bool running_ = false;
  Done done_;
  // Written by the worker, read by the GUI thread's progress display.
  std::atomic<int> percent_{0};
};

}  // namespace vaporin::ui
