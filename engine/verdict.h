// The verdict on one solve: whether the result is real air, whether it holds
// both entered values, and whether it lies inside the calculator's range.
// The window, the chart and the command line show a result as air only when
// the verdict has no reason against it; the verdict never changes the result.
#pragma once

#include <array>
#include <cstdint>

#include "engine/moist_air.h"
#include "engine/physical_check.h"
#include "engine/solve_control.h"

namespace vaporin {

// What the verdict says beyond NotPhysicalReason (whose bits it shares).
enum VerdictReason : unsigned {
  kDryBulbOutOfRange = 1u << 8,  // DB outside TempMin...TempMax
  kNoSolution = 1u << 9,         // the scan met no trial: its values stand at its bound
  kFirstNotHeld = 1u << 10,      // the first entry is not what the result gives
  kSecondNotHeld = 1u << 11,     // the second entry is not what the result gives
};
inline constexpr unsigned kNotRealAir = kRelativeHumidityAbove100 | kHumidityBelowZero |
                                        kVolumeNotPositive | kWetBulbAboveDryBulb |
                                        kRelativeHumidityBelowZero | kDryBulbOutOfRange;

// One entered value against the result.
struct EntryCheck {
  int quantity = -1;     // QuantityIndex of the entry
  double entered = 0;    // as entered (H in kcal/kg)
  double value = 0;      // the result's own, computed again from its DB and X
  bool held = true;      // `value` is `entered` within what the method allows
  // Not held, and met already by the scan's first trial: `value` is the
  // bound the entered quantity cannot pass at the other entry.
  bool atScanStart = false;
};

struct Verdict {
  unsigned reasons = 0;  // VerdictReason and NotPhysicalReason bits; 0: shown as air
  std::array<EntryCheck, 2> entries{};  // the lower-indexed entry first

  bool Clean() const { return reasons == 0; }
  bool RealAir() const { return (reasons & kNotRealAir) == 0; }
  bool HoldsEntries() const { return (reasons & (kFirstNotHeld | kSecondNotHeld)) == 0; }
};

// The verdict on `s` as SolveState left it for `pairCode` and the two
// entered values (H in kcal/kg), which ended with `outcome`. An entry is
// held when the quantity computed again from the result's DB and X (with the
// engine's relations and WetBulbOf) equals it within what the method allows:
// for a closed form the rounding of the shown text, for a scan also what one
// grid step is worth there (0.005 degC of DB or 0.000005 kg/kg' of X,
// translated into the entered quantity). RH just above 100 % counts as no
// reason only where the scan's own step put it there: RH was not entered and
// one step back along the scan is saturated or drier. A refused pair gets an
// empty verdict; a code outside the fifteen only the check for real air. Never throws an ArithmeticError: a check that
// faults counts as not held.
Verdict JudgeSolve(const MoistAirState& s, std::int32_t pairCode, double firstValue,
                   double secondValue, SolveOutcome outcome);

// Whether an entered DB lies outside TempMin...TempMax (a NaN included): no
// state of the calculator has it, and where its solve faults this is why.
bool EntryOutsideRange(const MoistAirState& s, std::int32_t pairCode, double firstValue);

}  // namespace vaporin
