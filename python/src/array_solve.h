// Rows of entered pairs solved in parallel on oneTBB's threads, without
// Python: the binding hands in plain buffers and a stop token.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rows/column_units.h"
#include "rows/row_solver.h"
#include "text/unit_systems.h"

namespace vaporin::python {

// The distinct status words of a solve, each kept once with what its rows
// failed on (RowError::kNone for a row with a state): rows refer to them by
// index, so that a million rows of "ok" are one text.
class StatusWords {
 public:
  StatusWords();
  std::uint32_t IndexOf(std::string_view word, rows::RowError kind);
  // That of the status of `result`.
  std::uint32_t IndexOf(const rows::RowResult& result);
  // Complete once the solve has ended.
  const std::vector<std::string>& Words() const { return words_; }
  const std::vector<rows::RowError>& Kinds() const { return kinds_; }

 private:
  // The words of "ok", "no-solution" and "not-physical", first in `words_`:
  // read by every row without the lock.
  std::array<std::string_view, 3> fixed_;
  std::mutex mutex_;
  std::vector<std::string> words_;
  std::vector<rows::RowError> kinds_;
  // The other words' indices: errors may name each row's own value, so that
  // a table can have as many words as rows.
  std::unordered_map<std::string, std::uint32_t> others_;
};

// Whether a row of `status` gets its values: a state the verdict finds not to
// be real air keeps the engine's numbers, as vaporin-calc prints them; a row
// without a state that is the entered air (no solution, entries not held,
// an error) gets NaN in every quantity, so that no mean takes it in.
bool KeepsValues(rows::RowStatus status);

struct ArrayRows {
  int quantities[2] = {0, 0};                    // quantity indices of the two inputs
  const double* inputs[2] = {nullptr, nullptr};  // each `count` values
  // The unit of each input's values, as a column's header gives one:
  // kRunDefault for the unit of `system`.
  rows::Unit units[2] = {rows::Unit::kRunDefault, rows::Unit::kRunDefault};
  std::string names[2];                          // of the inputs, in the status of a bad cell
  std::size_t count = 0;
  // The unit system of inputs without a unit of their own and of the results.
  text::UnitSystem system = text::UnitSystem::kConventional;
  unsigned threads = 0;  // 0: every core
  // The total pressure [mmHg] of every row, unless `pressures` gives a row
  // its own in `pressureUnit` (NaN: the default too); `pressureName` names
  // them in the status of a pressure out of range.
  double pressure = 760.0;
  const double* pressures = nullptr;
  int pressureUnit = 0;  // a PressureUnit
  std::string pressureName;
  bool extras = false;   // also DP, PV, MU, RHO, XG into results[6..10]
  double* results[11] = {};             // DB, RH, X, H, WB, V, the extras, each `count` values
  std::uint32_t* statuses = nullptr;    // `count` indices into the words
};

// Solves every row into `job.results` and `job.statuses`; a row that does
// not keep its values (KeepsValues) gets NaN results. `done` counts finished rows. A stop requested
// through `stop` throws SolveCancelled once the running rows have seen it.
void SolveArrayRows(const ArrayRows& job, StatusWords& words, std::stop_token stop,
                    std::atomic<std::size_t>& done);

}  // namespace vaporin::python
