#include "chart/chart_data_file.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <mutex>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include "engine/enthalpy_units.h"
#include "engine/solve_control.h"
#include "rows/csv_reader.h"
#include "rows/quantities.h"
#include "rows/record_solver.h"
#include "rows/system_units.h"
#include "rows/table_reader.h"

namespace vaporin::chart {
namespace {

constexpr std::size_t kBlock = 512;  // rows solved per task

}  // namespace

DataSet ReadData(rows::ByteSource& source, const std::string& file,
                 const MoistAirState& constants, const DataReadOptions& options) {
  rows::TableOptions table;
  table.file = file;
  table.delimiter = options.delimiter;
  table.columns = options.columns;
  table.dateOrder = options.dateOrder;
  table.timesNeeded = options.timesNeeded;
  table.batchOutput = true;
  table.decimal = options.decimal;
  table.givenPressure = options.givenPressure;
  rows::TableReader reader(source, table);
  DataSet data;
  data.file = file;
  if (!reader.HasHeader()) return data;
  // Cells without a unit of their own are in the chart's system.
  rows::InputColumns columns = reader.Columns();
  rows::EnterInSystem(columns, options.units);
  data.timeNotice = reader.TimeNotice();
  data.readingNotices = reader.ReadingNotices();
  const std::string separator = reader.DecimalSeparator();

  // Read whole, then solved in blocks on every core; progress counts the
  // reading as the first tenth.
  std::vector<rows::CsvRecord> records;
  rows::CsvRecord record;
  while (reader.Next(record)) {
    if (options.stop.stop_requested()) throw SolveCancelled();
    if (rows::IsBlankRecord(record)) continue;
    records.push_back(std::move(record));
    if (options.progress && records.size() % 8192 == 0) options.progress(0.05);
  }
  const std::size_t n = records.size();
  struct Solved {
    bool ok = false;
    DataPoint point;
    ZoneValues values{};
    std::optional<rows::LoggedTime> time;
    bool elevationPressure = false;
    std::string problem;
  };
  std::vector<Solved> solved(n);
  std::atomic<std::size_t> done{0};
  std::atomic<bool> stopped{false};
  std::mutex progressLock;
  SolveControl control;
  control.stop = options.stop;
  control.threads = 1;  // the rows run in parallel already
  tbb::parallel_for(tbb::blocked_range<std::size_t>(0, n, kBlock), [&](const auto& block) {
    if (stopped.load(std::memory_order_relaxed)) return;
    if (options.stop.stop_requested()) {
      stopped = true;
      return;
    }
    for (std::size_t i = block.begin(); i != block.end(); ++i) {
      Solved& out = solved[i];
      rows::RowEntry entry = rows::ReadEntry(records[i], columns, separator);
      out.time = entry.time;
      out.elevationPressure = entry.elevationPressure && entry.pair;
      if (out.time) {
        out.point.month = out.time->month;
        out.point.hour = out.time->hour;
      }
      rows::RowResult result;
      try {
        result = rows::SolveEntry(constants, std::move(entry), options.units, control);
      } catch (const SolveCancelled&) {
        stopped = true;
        return;
      }
      if (result.status != rows::RowStatus::kOk) {
        out.problem = "line " + std::to_string(records[i].line) + ": " +
                      (result.status == rows::RowStatus::kError ? result.error
                                                                : std::string(rows::StatusOf(result)));
        continue;
      }
      DataPoint& p = out.point;
      p.db = result.values[kDB];
      p.rh = result.values[kRH];
      p.x = result.values[kX];
      p.h = rows::SolvesInKilojoules(options.units) ? KcalFromKilojoules(constants, result.values[kH])
                                                     : result.values[kH];
      p.wb = result.values[kWB];
      out.values = ValuesOf(constants, p.db, p.x, p.rh, p.h, p.wb);
      out.ok = true;
    }
    const std::size_t finished = done += block.size();
    if (options.progress) {
      std::lock_guard lock(progressLock);
      options.progress(0.1 + 0.9 * static_cast<double>(finished) / static_cast<double>(n));
    }
  });
  if (stopped || options.stop.stop_requested()) throw SolveCancelled();

  data.rowsRead = n;
  rows::LoggingInterval interval;
  std::size_t timed = 0;
  std::uint64_t atElevation = 0;
  // Every timed row counts towards the logging interval, skipped or not.
  for (Solved& s : solved) {
    if (s.time) interval.Add(s.time->at);
    if (s.elevationPressure) ++atElevation;
    if (!s.ok) {
      ++data.rowsSkipped;
      if (data.firstProblem.empty()) data.firstProblem = s.problem;
      continue;
    }
    data.points.push_back(s.point);
    data.values.push_back(s.values);
    if (s.time) ++timed;
  }
  data.hasTime = columns.timeColumn >= 0 && timed > 0;
  if (const auto step = reader.DeclaredInterval() ? reader.DeclaredInterval() : interval.Median())
    data.hoursPerRow = static_cast<double>(step->count()) / 3600.0;
  if (const std::optional<rows::EpwHeader>& weather = reader.Weather()) {
    data.title = rows::StationAndPeriod(*weather);
    if (atElevation > 0)
      data.pressureNotice =
          rows::ElevationPressureNotice(file, atElevation, *weather, columns.weatherPressure, ".",
                                         columns.weatherPressureGiven, options.units);
  }
  return data;
}

}  // namespace vaporin::chart
