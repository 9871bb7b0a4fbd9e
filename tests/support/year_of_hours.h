// A year of hourly outdoor states and an air-handling chain for them, shared
// by the tests that compare the batch on one thread and on all and by the
// benchmark that times it.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace vaporin::testing_support {

// A chain for every hour of a year: each step acts only where it is needed.
constexpr const char* kYearChain = R"({
  "flow": {"volume": 3000},
  "steps": [
    {"type": "mix", "with": {"DB": 24, "RH": 50}, "volume_fraction": 0.3},
    {"type": "coil", "ADP": 10, "bypass_factor": 0.15, "only_when_needed": true},
    {"type": "sensible", "DB": 16, "only_when_needed": true},
    {"type": "steam", "X": 0.0075, "only_when_needed": true}
  ]
})";

constexpr int kHoursOfAYear = 8760;

// 8,760 hourly outdoor states as CSV (hour, DB in degC, RH in %), a smooth
// year with daily swings: winter hours need heat and steam, summer hours a
// condensing coil.
inline std::string YearOfHours() {
  std::string csv = "hour,DB[°C],RH[%]\n";
  char line[64];
  for (int h = 0; h < kHoursOfAYear; ++h) {
    const double day = h / 24.0;
    const double db = 15 - 12 * std::cos(2 * M_PI * (day - 20) / 365) +
                      5 * std::sin(2 * M_PI * (h % 24 - 9) / 24.0);
    const double rh = 65 + 20 * std::sin(2 * M_PI * h / 97.0);
    std::snprintf(line, sizeof line, "%d,%.1f,%.0f\n", h, db, rh);
    csv += line;
  }
  return csv;
}

}  // namespace vaporin::testing_support
