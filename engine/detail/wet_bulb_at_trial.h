// The wet-bulb temperature a scan's test computed at a trial on the record
// itself, handed to the verdict, which would otherwise solve it again at the
// result. Internal to the engine.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/moist_air.h"
#include "engine/solve_control.h"
#include "engine/state_solver.h"

namespace vaporin::detail {

// WetBulbOf(s, DB, X) as a scan's test computed it on the record being
// solved, for the last trial that ran there. WetBulbOf reads nothing of the
// record but its constants (which a solve never writes) and its two
// arguments, and on the same thread the same floating-point environment: a
// later WetBulbOf on that record at the same DB and X, bit for bit, gives the
// same double and the same faults (none, as the test returned).
class WetBulbAtTrial {
 public:
  // Noted by the test of a trial that ran on `record` (one that ran on a
  // copy of it, perhaps on another thread, notes nothing); `wetBulb` must
  // be WetBulbOf(record, DB, X) itself, not one of the scan-trial variants
  // where they may differ.
  void Note(const MoistAirState& r, const MoistAirState& record, double DB, double X,
            double wetBulb) {
    if (&r != &record) return;
    db_ = DB;
    x_ = X;
    wetBulb_ = wetBulb;
    known_ = true;
  }

  // Whether WetBulbOf at exactly this DB and X was noted, and then its value.
  bool At(double DB, double X, double& wetBulb) const {
    if (!known_ || std::bit_cast<std::uint64_t>(DB) != std::bit_cast<std::uint64_t>(db_) ||
        std::bit_cast<std::uint64_t>(X) != std::bit_cast<std::uint64_t>(x_))
      return false;
    wetBulb = wetBulb_;
    return true;
  }

 private:
  double db_ = 0;
  double x_ = 0;
  double wetBulb_ = 0;
  bool known_ = false;
};

// Notes a wet bulb where `noted` is given.
inline void NoteWetBulb(WetBulbAtTrial* noted, const MoistAirState& r,
                        const MoistAirState& record, double DB, double X, double wetBulb) {
  if (noted != nullptr) noted->Note(r, record, DB, X, wetBulb);
}

// SolveState's watched form, noting in `noted` the wet bulb of the last trial
// that a scan on an entered WB ran on the record (none from a copy of it).
SolveOutcome SolveStateNotingWetBulb(MoistAirState& s, std::int32_t pairCode, double firstValue,
                                     double secondValue, RefusalNotice* notice,
                                     const SolveControl& control, WetBulbAtTrial& noted);

}  // namespace vaporin::detail
