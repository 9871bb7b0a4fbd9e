#include "chart/chart_data_file.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <mutex>

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include "engine/enthalpy_units.h"
#include "engine/solve_control.h"
#include "rows/csv_reader.h"
#include "rows/input_columns.h"
#include "rows/quantities.h"
#include "rows/record_solver.h"

namespace vaporin::chart {
namespace {

constexpr std::size_t kBlock = 512;  // rows solved per task

std::string Lower(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t");
  std::string out;
  if (first == std::string_view::npos) return out;
  for (char c : text.substr(first, last - first + 1))
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsTimeHeader(std::string_view header) {
  const std::string h = Lower(header);
  for (const char* name : {"time", "timestamp", "datetime", "date", "日時", "時刻", "日付"})
    if (h == name) return true;
  return false;
}

bool Blank(const rows::CsvRecord& r) {
  return std::all_of(r.fields.begin(), r.fields.end(), [](const std::string& f) {
    return f.find_first_not_of(" \t") == std::string::npos;
  });
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<std::int64_t>(era) * 146097 + doe - 719468;
}

// The columns of a file the batch wrote: its DB and X, when both are named.
std::optional<rows::InputColumns> OutputColumns(const rows::CsvRecord& header) {
  int found = 0;
  rows::InputColumns columns;
  columns.names = header.fields;
  int db = -1, x = -1;
  for (std::size_t k = 0; k < header.fields.size(); ++k) {
    const auto q = rows::QuantityOfHeader(header.fields[k]);
    if (!q) continue;
    ++found;
    if (*q == kDB && db < 0) db = static_cast<int>(k);
    if (*q == kX && x < 0) x = static_cast<int>(k);
  }
  if (found <= 2 || db < 0 || x < 0) return std::nullopt;
  columns.columns[0] = db;
  columns.quantities[0] = kDB;
  columns.columns[1] = x;
  columns.quantities[1] = kX;
  return columns;
}

}  // namespace

std::optional<LoggedTime> ReadLoggedTime(std::string_view text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  std::size_t i = 0;
  const auto skipSpaces = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  const auto number = [&](int& out, std::size_t maxDigits) {
    std::size_t digits = 0;
    out = 0;
    while (i < text.size() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(text[i]))) {
      out = out * 10 + (text[i] - '0');
      ++i;
      ++digits;
    }
    return digits > 0;
  };
  const auto separator = [&](const char* allowed) {
    if (i < text.size() && std::strchr(allowed, text[i]) != nullptr) {
      ++i;
      return true;
    }
    return false;
  };
  skipSpaces();
  if (!number(y, 4) || !separator("-/.") || !number(mo, 2) || !separator("-/.") || !number(d, 2))
    return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31) return std::nullopt;
  if (i < text.size() && (text[i] == ' ' || text[i] == 'T' || text[i] == 't')) {
    ++i;
    skipSpaces();
    if (!number(h, 2) || !separator(":") || !number(mi, 2)) return std::nullopt;
    if (h > 24 || mi > 59) return std::nullopt;
  }
  LoggedTime t;
  t.minutes = DaysFromCivil(y, mo, d) * 1440 + h * 60 + mi;
  t.month = mo;
  t.hour = h % 24;
  return t;
}

DataSet ReadData(rows::ByteSource& source, const std::string& file,
                 const MoistAirState& constants, const DataReadOptions& options) {
  rows::CsvReader reader(source, options.delimiter);
  rows::CsvRecord header;
  DataSet data;
  data.file = file;
  if (!reader.Next(header)) return data;
  const auto output = OutputColumns(header);
  // Columns the user names win over those of an earlier run's output.
  const rows::InputColumns columns = output && options.columns.empty()
                                         ? *output
                                         : rows::FindInputColumns(header, file, options.columns);
  int timeColumn = -1;
  for (std::size_t k = 0; k < header.fields.size(); ++k)
    if (IsTimeHeader(header.fields[k])) {
      timeColumn = static_cast<int>(k);
      break;
    }

  // Read whole, then solved in blocks on every core; progress counts the
  // reading as the first tenth.
  std::vector<rows::CsvRecord> records;
  rows::CsvRecord record;
  while (reader.Next(record)) {
    if (options.stop.stop_requested()) throw SolveCancelled();
    if (Blank(record)) continue;
    records.push_back(std::move(record));
    if (options.progress && records.size() % 8192 == 0) options.progress(0.05);
  }
  const std::size_t n = records.size();
  struct Solved {
    bool ok = false;
    DataPoint point;
    ZoneValues values{};
    std::int64_t minutes = 0;
    bool timed = false;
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
      if (timeColumn >= 0 && static_cast<std::size_t>(timeColumn) < records[i].fields.size())
        if (const auto t = ReadLoggedTime(records[i].fields[timeColumn])) {
          out.point.month = t->month;
          out.point.hour = t->hour;
          out.minutes = t->minutes;
          out.timed = true;
        }
      rows::RowResult result;
      try {
        result = rows::SolveRecord(constants, records[i], columns, ".", options.si, control);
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
      p.h = options.si ? KcalFromKilojoules(constants, result.values[kH]) : result.values[kH];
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
  std::vector<std::int64_t> times;
  std::size_t timed = 0;
  // Every timed row counts towards the logging interval, skipped or not.
  for (Solved& s : solved) {
    if (s.timed) times.push_back(s.minutes);
    if (!s.ok) {
      ++data.rowsSkipped;
      if (data.firstProblem.empty()) data.firstProblem = s.problem;
      continue;
    }
    data.points.push_back(s.point);
    data.values.push_back(s.values);
    if (s.timed) ++timed;
  }
  // The logging interval: the median step between rows that follow in time.
  data.hasTime = timeColumn >= 0 && timed > 0;
  std::vector<std::int64_t> steps;
  for (std::size_t i = 1; i < times.size(); ++i)
    if (times[i] > times[i - 1]) steps.push_back(times[i] - times[i - 1]);
  if (!steps.empty()) {
    const auto middle = steps.begin() + static_cast<std::ptrdiff_t>((steps.size() - 1) / 2);
    std::nth_element(steps.begin(), middle, steps.end());
    data.hoursPerRow = static_cast<double>(*middle) / 60.0;
  }
  return data;
}

}  // namespace vaporin::chart
