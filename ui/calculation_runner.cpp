#include "ui/calculation_runner.h"

#include <algorithm>
#include <cmath>

#include "engine/arithmetic_error.h"
#include "engine/state_solver.h"
#include "ui/solver_seam.h"

namespace vaporin::ui {
namespace {

// Keeps the engine's refusals for the GUI thread: a message box may not be
// shown from the worker.
class RecordedRefusals final : public RefusalNotice {
 public:
  explicit RecordedRefusals(CalculationResult& result) : result_(result) {}
  void Refused(Refusal why) override { result_.refusals.push_back(why); }

 private:
  CalculationResult& result_;
};

}  // namespace

CalculationRunner::CalculationRunner(SolverSeam& solver, QObject* parent)
    : QObject(parent), solver_(solver) {}

CalculationRunner::~CalculationRunner() {
  Cancel();
  JoinWorker();
}

int CalculationRunner::Percent() const { return percent_.load(std::memory_order_relaxed); }

void CalculationRunner::Start(const MoistAirState& record, Done done) {
  Cancel();
  JoinWorker();
  percent_.store(0, std::memory_order_relaxed);
  const std::uint64_t generation = generation_ + 1;
  worker_ = std::jthread([this, generation, record](std::stop_token stop) {
    CalculationResult result;
    result.solved.record = record;
    RecordedRefusals notice(result);
    SolveControl control;
    control.stop = stop;
    control.progress = [this](double fraction) {
      const double percent = std::clamp(std::floor(fraction * 100.0), 0.0, 100.0);
      percent_.store(static_cast<int>(percent), std::memory_order_relaxed);
    };
    // The window's solver seam in place of the engine's solve; a fault keeps
    // the members written before it.
    const PairSolver solve = [this, &result](MoistAirState& solving, std::int32_t pair,
                                            double first, double second, RefusalNotice* told,
                                            const SolveControl& watch) {
      try {
        return solver_.Solve(solving, pair, first, second, *told, watch);
      } catch (const ArithmeticError&) {
        result.solved.record = solving;
        throw;
      }
    };
    try {
      result.solved = SolveEntry(record, record.PairCode, record.FirstValue, record.SecondValue,
                                 &notice, control, solve);
    } catch (const SolveCancelled&) {
      return;  // nobody waits for a cancelled result
    } catch (...) {
      result.error = std::current_exception();
    }
    QMetaObject::invokeMethod(
        this, [this, generation, result] { Finish(generation, result); }, Qt::QueuedConnection);
  });
  // Only now that the worker exists; its result is delivered by the event
  // loop, after this returns.
  generation_ = generation;
  running_ = true;
  done_ = std::move(done);
}

void CalculationRunner::Finish(std::uint64_t generation, const CalculationResult& result) {
  // The worker posted this as its last act: it is ending, so the wait is short.
  if (generation != generation_) return;
  JoinWorker();
  if (!running_) return;
  running_ = false;
  const Done done = std::move(done_);
  done_ = nullptr;
  if (done) done(result);
}

void CalculationRunner::Cancel() {
  if (!running_) return;
  running_ = false;
  done_ = nullptr;
  worker_.request_stop();
}

void CalculationRunner::Shutdown() noexcept {
  Cancel();
  JoinWorker();
  solver_.StopThreads();
}

void CalculationRunner::JoinWorker() noexcept {
  if (!worker_.joinable()) return;
  worker_.request_stop();
  worker_.join();
}

}  // namespace vaporin::ui
