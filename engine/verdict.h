// The verdict on one solve: whether the result is real air, whether it holds
// both entered values, and whether it lies inside the calculator's range.
// The window, the chart and the command line show a result as air only when
// the verdict has no reason against it; the verdict never changes the result.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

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
  kEntryOutOfRange = 1u << 12,   // an entered DB outside TempMin...TempMax (or NaN)
  // An entered dew point above TempMax (there the saturation humidity
  // exceeds HumidityMax, and past the boiling point the saturation pressure
  // reaches the total pressure, so that no X has it) or at or below absolute
  // zero (or NaN).
  kDewPointOutOfRange = 1u << 13,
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
  // The dew point [degC] entered in its place, where this entry is the X it
  // fixes (SolveEntry); NaN otherwise.
  double dewPoint = std::numeric_limits<double>::quiet_NaN();
};

struct Verdict {
  unsigned reasons = 0;  // VerdictReason and NotPhysicalReason bits; 0: shown as air
  std::array<EntryCheck, 2> entries{};  // the lower-indexed entry first

  // Nothing against the result: it is shown as air.
  bool Clean() const { return reasons == 0; }
  // Real air inside the range: none of the reasons of kNotRealAir.
  bool RealAir() const { return (reasons & kNotRealAir) == 0; }
  // Whether the state is not real air for `reason`.
  bool Has(NotPhysicalReason reason) const { return (reasons & reason) != 0; }
  // The NotPhysicalReason bits alone (the range left out).
  unsigned NotPhysical() const { return reasons & kNotRealAir & ~kDryBulbOutOfRange; }
  // Not real air only by being past saturation: RH above 100 %, perhaps
  // with WB above DB, and nothing else of kNotRealAir.
  bool OnlyPastSaturation() const {
    return (reasons & kRelativeHumidityAbove100) != 0 &&
           (reasons & kNotRealAir & ~(kRelativeHumidityAbove100 | kWetBulbAboveDryBulb)) == 0;
  }
  bool HoldsEntries() const { return (reasons & (kFirstNotHeld | kSecondNotHeld)) == 0; }
  // Whether entry `k` (0: the lower-indexed one) is what the result gives.
  bool Holds(int k) const { return (reasons & (k == 0 ? kFirstNotHeld : kSecondNotHeld)) == 0; }
  // The scan met no trial: its values stand at its bound.
  bool NoSolution() const { return (reasons & kNoSolution) != 0; }
  // The result's DB lies outside the range.
  bool DryBulbOutOfRange() const { return (reasons & kDryBulbOutOfRange) != 0; }
  // An entry lies outside its range, the entered DB or dew point: no state of
  // the calculator has it.
  bool EntryOutOfRange() const { return (reasons & (kEntryOutOfRange | kDewPointOutOfRange)) != 0; }
  // The entered dew point lies outside its range.
  bool DewPointOutOfRange() const { return (reasons & kDewPointOutOfRange) != 0; }
};

// The verdict is given with the solved state (solved_state.h), never
// apart from it.

}  // namespace vaporin
