// Rows of data on the chart: the states of a table as the engine solved
// them, with the month and hour of a time column, and the filter that picks
// the rows on show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_zone.h"
#include "chart/chart_zone_stats.h"

namespace vaporin::chart {

// Rows shown in classes of their own (an air handler's mode each hour): a
// colour for each class, named in the legend.
struct PointClasses {
  std::vector<int> classOf;        // for each point of the data set; -1: in none
  std::vector<std::string> names;  // the legend's text of each class
};

struct DataSet {
  std::string file;                // as the user named it
  std::vector<DataPoint> points;   // the rows solved, in file order
  std::vector<ZoneValues> values;  // the zone quantities of each point
  std::uint64_t rowsRead = 0;      // data rows in the file
  std::uint64_t rowsSkipped = 0;   // rows that gave no state of air
  std::string firstProblem;        // why the first skipped row was skipped
  bool hasTime = false;            // a time column was found and read
  double hoursPerRow = 1;          // the logging interval; 1 without times
  // Why a column named as times was not read as times; empty otherwise.
  std::string timeNotice;
  // How the file was read where it is not as it should be
  // (rows::TableReader::ReadingNotices).
  std::vector<std::string> readingNotices;
  // A weather file's station and period, for the chart's title; empty for a
  // table.
  std::string title;
  // Why some rows were solved at another pressure than their own, said once;
  // empty otherwise.
  std::string pressureNotice;
  PointClasses classes;  // none: every point alike
};

// Months as bits 1 << (month - 1); hours of the day from `hourFrom` to
// `hourTo` inclusive, across midnight when `hourFrom` > `hourTo`.
struct DataFilter {
  unsigned months = 0xFFF;
  int hourFrom = 0;
  int hourTo = 23;
  bool Active() const { return months != 0xFFF || hourFrom != 0 || hourTo != 23; }
  // A row without a time passes only when no filter is set.
  bool Passes(const DataPoint& p) const;
  friend bool operator==(const DataFilter&, const DataFilter&) = default;
};

}  // namespace vaporin::chart
