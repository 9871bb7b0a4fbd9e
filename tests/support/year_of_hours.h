// A year of hourly outdoor states and an air-handling chain for them, shared
// by the tests that compare the batch on one thread and on all and by the
// benchmark that times it.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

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

// 8,760 hours of a made-up year with a seasonal swing and a daily one, the
// humidity lowest in the afternoon: cool hours for an economizer, warm humid
// ones for a coil.
struct MadeUpHour {
  int month;      // 1 to 12
  int hourOfDay;  // 0 to 23
  double db;      // degC
  double rh;      // %
};
inline std::vector<MadeUpHour> MadeUpYear() {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::vector<MadeUpHour> hours;
  hours.reserve(kHoursOfAYear);
  int month = 0, dayOfMonth = 0;
  for (int d = 0; d < 365; ++d, ++dayOfMonth) {
    if (dayOfMonth == kDays[month]) {
      ++month;
      dayOfMonth = 0;
    }
    for (int h = 0; h < 24; ++h) {
      const double db = 12 + 14 * std::sin(2 * M_PI * (d - 100) / 365) + 5 * std::sin(2 * M_PI * (h - 9) / 24);
      const double rh = 60 - 25 * std::sin(2 * M_PI * (h - 9) / 24);
      hours.push_back({month + 1, h, db, rh});
    }
  }
  return hours;
}

}  // namespace vaporin::testing_support
