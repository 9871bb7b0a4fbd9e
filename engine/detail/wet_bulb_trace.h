// The wet-bulb iteration with a record of its course, for tests and
// diagnostics. Internal to the engine: the one iteration of wet_bulb.cpp runs
// here with an observer that records what WetBulbOf does not keep.
#pragma once

#include <vector>

#include "engine/detail/wet_bulb_scan_trial.h"
#include "engine/moist_air.h"

namespace vaporin {

// How the false-position iteration ended.
enum class WetBulbEnding {
  kConverged,          // the dry-bulb residual fell below the tolerance
  kStalled,            // a step left the bracket as it was
  kCycle,              // the bracket came back to that of two steps before
  kOutsideBracket,     // iterates kept falling outside the bracket
  kStepBound,          // the step bound was reached
  kBelowAbsoluteZero,  // beyond saturation, an iterate at or below -273.15 degC
  kRootAboveBound,     // beyond saturation, a residual met at or above TempMax
  kProvedBelow,        // a scan trial beyond saturation, its result proved below WB
};

struct WetBulbCourse {
  std::vector<double> iterates;  // w of every step, in order
  std::vector<double> dryBulbs;  // f_w of every step
  long steps = 0;
  bool properBracket = false;  // t within the bounds and X at or below saturation
  WetBulbEnding ending = WetBulbEnding::kConverged;
  double result = 0.0;
};

// WetBulbOf(s, t, X) with its course recorded in `course`.
double WetBulbOfTraced(const MoistAirState& s, double t, double X, WetBulbCourse& course,
                       WetBulbUse use = WetBulbUse::kValue);

}  // namespace vaporin
