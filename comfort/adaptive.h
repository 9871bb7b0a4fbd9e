// Adaptive thermal comfort: the indoor operative temperatures that occupants
// of naturally conditioned spaces accept, as a function of the recent
// outdoor weather. Two models:
//  - ASHRAE 55-2020: comfort at 0.31 t_pma + 17.8 degC, with 80 % of
//    occupants accepting +-3.5 K and 90 % accepting +-2.5 K, where t_pma is
//    the prevailing mean outdoor temperature, the plain mean of the daily
//    mean outdoor temperatures of the preceding 7 to 30 days (7 here unless
//    asked); applicable for 10 < t_pma < 33.5 degC.
//  - EN 16798-1:2019: comfort at 0.33 theta_rm + 18.8 degC, with categories
//    I, II and III bounded by +2/-3, +3/-4 and +4/-5 K, where theta_rm is the
//    exponentially weighted running mean of the daily mean outdoor
//    temperatures, theta_rm(d) = (1 - alpha) theta_ed(d-1) + alpha
//    theta_rm(d-1) with alpha = 0.8, started from the seven-day weighted
//    mean of the standard; applicable for 10 <= theta_rm <= 30 degC.
// Pure C++: rows come in with their day number, and the hours each is worth.
#pragma once

#include <cstdint>
#include <vector>

namespace vaporin::comfort {

enum class AdaptiveModel { kAshrae55, kEn16798 };

// Acceptability (ASHRAE 55: 80 or 90 %) or category (EN 16798-1: I, II, III).
enum class AdaptiveClass { kAshrae80, kAshrae90, kCategoryI, kCategoryII, kCategoryIII };

struct AdaptiveRow {
  std::int64_t day = 0;    // consecutive calendar days (e.g. days since 1970-01-01)
  double outdoor = 0;      // outdoor dry bulb [degC]
  double operative = 0;    // indoor operative temperature [degC]
};

enum class AdaptiveVerdict {
  kInside,
  kTooWarm,
  kTooCold,
  kNoHistory,   // not enough days before this row for the outdoor mean
  kNotApplicable,  // the outdoor mean outside the model's range
  kMissing,     // the row's temperatures are not finite
};

struct AdaptiveHour {
  double outdoorMean = 0;  // t_pma or theta_rm [degC]; NaN without history
  double comfort = 0;      // the neutral temperature [degC]
  double lower = 0;        // [degC]
  double upper = 0;        // [degC]
  AdaptiveVerdict verdict = AdaptiveVerdict::kNoHistory;
};

struct AdaptiveTally {
  double inside = 0, tooWarm = 0, tooCold = 0, noHistory = 0, notApplicable = 0, missing = 0;  // hours
};

struct AdaptiveResult {
  std::vector<AdaptiveHour> hours;  // one per row, in order
  AdaptiveTally tally;
};

struct AdaptiveOptions {
  AdaptiveModel model = AdaptiveModel::kAshrae55;
  AdaptiveClass limits = AdaptiveClass::kAshrae80;
  int prevailingDays = 7;  // ASHRAE 55's averaging window, 7 to 30 days
  double hoursPerRow = 1;  // the logging interval [h]
};

// The adaptive verdict of every row. Rows must come in time order (days not
// decreasing). A day's mean is over its rows with a finite outdoor
// temperature; a day without one, or without rows, breaks the history: the
// outdoor mean needs every one of the days it averages. A row's own day never counts towards
// its mean: the standards use the days before. Throws std::invalid_argument
// for options out of range or rows out of order (naming the row).
AdaptiveResult AdaptiveComfort(const std::vector<AdaptiveRow>& rows, const AdaptiveOptions& options);

}  // namespace vaporin::comfort
