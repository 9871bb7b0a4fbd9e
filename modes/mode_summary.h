// The summary of a run of hours by mode, one block per case: hours, energy
// [kWh] and water [m3] per mode, the hours no mode served, and the hours by
// month and by hour of day; as a table for people, CSV or JSON.
#pragma once

#include <string>
#include <vector>

#include "modes/mode_year.h"
#include "text/unit_systems.h"

namespace vaporin::modes {

struct CaseSummary {
  std::string name;
  YearTotals totals;
};

struct RunSummary {
  std::string source;        // the file the hours came from
  double hoursPerRow = 1;    // h, the logging interval
  std::string intervalNote;  // how that interval was found, in the run's language
  std::vector<CaseSummary> cases;
  // Energy in kWh and water in m3; in inch-pound units kBtu (thousands of
  // IT Btu) and US gallons.
  text::UnitSystem units = text::UnitSystem::kConventional;
};

// Each row's tallies (counted at one hour a row) made worth `hoursPerRow`
// hours.
YearTotals Scaled(const YearTotals& totals, double hoursPerRow);

// Tables for a terminal, in the run's language; numbers with `separator`.
std::string SummaryText(const RunSummary& summary, const std::string& separator);
// One CSV table: case, table, row, then a column per mode and "unserved".
// The tables: hours, coil_kWh, heating_kWh, humidifier_m3, evaporative_m3
// (coil_kBtu, heating_kBtu, humidifier_gal, evaporative_gal in inch-pound
// units; row empty), month (row 1 to 12), hour_of_day (row 0 to 23).
std::string SummaryCsv(const RunSummary& summary);
// The same as one JSON object (schema in modes/README.md).
std::string SummaryJson(const RunSummary& summary);

}  // namespace vaporin::modes
