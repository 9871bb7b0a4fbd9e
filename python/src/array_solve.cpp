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

// The words every solve has; their indices are fixed, so the common rows
// take no lock.
constexpr std::string_view kFixedWords[] = {"ok", "no-solution", "not-physical"};

// Rows handed to a thread at once: a scan row takes tens of microseconds to
// milliseconds, so the hand-over is cheap at any grain.
constexpr std::size_t kGrainRows = 16;

}  // namespace

StatusWords::StatusWords() {
  for (std::string_view word : kFixedWords) {
    words_.emplace_back(word);
    kinds_.push_back(rows::RowError::kNone);
  }
}

std::uint32_t StatusWords::IndexOf(std::string_view word, rows::RowError kind) {
  for (std::uint32_t k = 0; k < std::size(kFixedWords); ++k) {
    if (word == kFixedWords[k]) return k;
  }
  const std::lock_guard lock(mutex_);
  for (std::uint32_t k = std::size(kFixedWords); k < words_.size(); ++k) {
    if (words_[k] == word) return k;
  }
  words_.emplace_back(word);
  kinds_.push_back(kind);
  return static_cast<std::uint32_t>(words_.size() - 1);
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

  const auto solveOne = [&](std::size_t k) {
    rows::NumberRow row;
    for (int m = 0; m < 2; ++m) {
      row.quantities[m] = job.quantities[m];
      row.values[m] = job.inputs[m][k];
      row.units[m] = job.units[m] == rows::Unit::kRunDefault
                         ? rows::EntryUnitIn(job.system, job.quantities[m])
                         : job.units[m];
      row.names[m] = job.names[m];
    }
    row.pressure = job.pressures ? job.pressures[k] : std::numeric_limits<double>::quiet_NaN();
    row.pressureUnit = static_cast<PressureUnit>(job.pressureUnit);
    row.pressureName = job.pressureName;
    const rows::RowResult result =
        rows::SolveEntry(initialized, rows::EntryOfNumbers(row), job.system, control,
                         job.extras ? rows::ExtraSet::All() : rows::ExtraSet());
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
    job.statuses[k] = words.IndexOf(rows::StatusOf(result), result.errorKind);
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
