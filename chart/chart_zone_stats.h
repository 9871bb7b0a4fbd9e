// How many rows of a data set, and how many hours, lie in each zone, on
// which side of it the others lie, and how the rows inside spread over the
// months. A row on a zone's edge counts once, as inside.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_zone.h"

namespace vaporin::chart {

// One row of data as the engine solved it. `month` 1-12 and `hour` 0-23
// from a time column; 0 and -1 when there is none.
struct DataPoint {
  double db = 0, x = 0, rh = 0, h = 0, wb = 0;  // degC, kg/kg', %, kcal/kg, degC
  int month = 0;
  int hour = -1;
};

struct ZoneTally {
  std::uint64_t rows = 0;
  double hours = 0;
};

struct ZoneStats {
  std::string name;
  ZoneTally inside, above, below, colder, warmer;
  std::array<ZoneTally, 12> insideByMonth{};
};

struct DataStats {
  ZoneTally all;
  std::array<ZoneTally, 12> byMonth{};  // every row with a month
  bool hasMonths = false;
  double hoursPerRow = 1;
  std::vector<ZoneStats> zones;
};

// The zone values of every point, computed once for all zones.
std::vector<ZoneValues> ValuesOfPoints(const MoistAirState& constants,
                                       const std::vector<DataPoint>& points);

// Each row stands for `hoursPerRow` hours (the logging interval).
DataStats ZoneStatistics(const std::vector<Zone>& zones, const std::vector<DataPoint>& points,
                         const std::vector<ZoneValues>& values, double hoursPerRow);

// Tab-separated text: a table of the zones (rows and hours inside, above,
// below, colder and warmer), and, when the data has months, a table of the
// rows inside each zone by month. Decimals with `separator`.
// The name of month 1 to 12 in the run's language: "Jan", "1月".
std::string_view MonthName(int month);

std::string StatisticsTsv(const DataStats& stats, char separator = '.');
// The same as CSV with English names, and as one JSON object.
std::string StatisticsCsv(const DataStats& stats);
std::string StatisticsJson(const DataStats& stats);

}  // namespace vaporin::chart
