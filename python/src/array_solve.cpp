#include "python/src/array_solve.h"

#include <limits>

#include <tbb/blocked_range.h>
#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include "engine/moist_air.h"
#include "engine/solve_control.h"
#include "engine/total_pressure.h"
#include "rows/number_row.h"
#include "rows/row_solver.h"
#include "rows/system_units.h"

namespace vaporin::python {
namespace {

// The statuses every solve has; the indices of their words are fixed, so the
// common rows take no lock and compare no text.
constexpr rows::RowStatus kFixedStatuses[] = {rows::RowStatus::kOk, rows::RowStatus::kNoSolution,
                                              rows::RowStatus::kNotPhysical};
static_assert(std::size(kFixedStatuses) == 3, "StatusWords keeps the words of three statuses");

// Rows handed to a thread at once: a scan row takes tens of microseconds to
// milliseconds, so the hand-over is cheap at any grain.
constexpr std::size_t kGrainRows = 16;

}  // namespace

StatusWords::StatusWords() {
  for (std::size_t k = 0; k < std::size(kFixedStatuses); ++k) {
    rows::RowResult result;
    result.status = kFixedStatuses[k];
    fixed_[k] = rows::StatusOf(result);  // the text of a status, not of the result
    words_.emplace_back(fixed_[k]);
    kinds_.push_back(rows::RowError::kNone);
  }
}

std::uint32_t StatusWords::IndexOf(const rows::RowResult& result) {
  for (std::uint32_t k = 0; k < std::size(kFixedStatuses); ++k) {
    if (result.status == kFixedStatuses[k]) return k;
  }
  return IndexOf(rows::StatusOf(result), result.errorKind);
}

std::uint32_t StatusWords::IndexOf(std::string_view word, rows::RowError kind) {
  for (std::uint32_t k = 0; k < fixed_.size(); ++k) {
    if (word == fixed_[k]) return k;
  }
  const std::lock_guard lock(mutex_);
  const auto [at, added] =
      others_.try_emplace(std::string(word), static_cast<std::uint32_t>(words_.size()));
  if (added) {
    words_.emplace_back(word);
    kinds_.push_back(kind);
  }
  return at->second;
}

bool KeepsValues(rows::RowStatus status) {
  return status == rows::RowStatus::kOk || status == rows::RowStatus::kNotPhysical;
}

void SolveArrayRows(const ArrayRows& job, StatusWords& words, std::stop_token stop,
                    std::atomic<std::size_t>& done) {
  MoistAirState initialized{};
  InitializeMoistAir(initialized, job.pressure);
  const unsigned threads =
      job.threads ? job.threads : static_cast<unsigned>(tbb::info::default_concurrency());

  // As in the command line's batch: each row's scan stays on its thread,
  // unless there are too few rows to keep every thread busy; then each row's
  // scan uses all of them. The result is the same either way.
  SolveControl control;
  control.stop = stop;
  control.threads = job.count < std::size_t{threads} * 4 ? threads : 1;

  // What every row shares, settled once: the units of its inputs and the
  // extras asked for.
  rows::NumberRow shared;
  for (int m = 0; m < 2; ++m) {
    shared.quantities[m] = job.quantities[m];
    shared.units[m] = job.units[m] == rows::Unit::kRunDefault
                          ? rows::EntryUnitIn(job.system, job.quantities[m])
                          : job.units[m];
    shared.names[m] = job.names[m];
  }
  shared.pressure = std::numeric_limits<double>::quiet_NaN();
  shared.pressureUnit = static_cast<PressureUnit>(job.pressureUnit);
  shared.pressureName = job.pressureName;
  const rows::ExtraSet extras = job.extras ? rows::ExtraSet::All() : rows::ExtraSet();

  const auto solveOne = [&](std::size_t k) {
    rows::NumberRow row = shared;
    row.values[0] = job.inputs[0][k];
    row.values[1] = job.inputs[1][k];
    if (job.pressures) row.pressure = job.pressures[k];
    const rows::RowResult result =
        rows::SolveEntry(initialized, rows::EntryOfNumbers(row), job.system, control, extras);
    const bool kept = KeepsValues(result.status);
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t q = 0; q < 6; ++q) {
      job.results[q][k] =
          kept ? rows::ResultIn(job.system, static_cast<int>(q), result.values[q]) : kNaN;
    }
    if (job.extras) {
      for (std::size_t e = 0; e < 5; ++e) {
        job.results[6 + e][k] =
            kept ? rows::ExtraIn(job.system, static_cast<int>(e), result.extras[e]) : kNaN;
      }
    }
    job.statuses[k] = words.IndexOf(result);
  };

  tbb::task_arena arena(static_cast<int>(threads));
  arena.execute([&] {
    tbb::parallel_for(tbb::blocked_range<std::size_t>(0, job.count, kGrainRows),
                      [&](const tbb::blocked_range<std::size_t>& range) {
                        if (stop.stop_requested()) throw SolveCancelled();
                        for (std::size_t k = range.begin(); k != range.end(); ++k) {
                          solveOne(k);
                        }
                        done.fetch_add(range.size(), std::memory_order_relaxed);
                      });
  });
}

}  // namespace vaporin::python
