#include "python/src/table_solve.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/moist_air.h"
#include "engine/solve_control.h"
#include "rows/byte_source.h"
#include "rows/columns_error.h"
#include "rows/epw_file.h"
#include "rows/record_solver.h"
#include "rows/row_entry.h"
#include "rows/row_solver.h"
#include "rows/system_units.h"
#include "rows/table_reader.h"
#include "rows/time_column.h"
#include "text/unit_systems.h"

namespace py = pybind11;

namespace vaporin::python {
namespace {

// The rows of the table in `data`: each row's time (seconds since
// 1970-01-01 in the file's own clock; NaN without one), the six results,
// the status and the line, solved as `vaporin-calc --batch` solves them, on
// the calling thread with Python's lock released, and the notices the batch
// says about the whole table (times not read, rows at the elevation's
// pressure). Blank lines are no rows. `date_order` is "" (as the dates
// decide), "dmy", "mdy" or "ymd". Raises ValueError for a table whose header
// names no input columns or an unknown date order.
py::dict SolveTable(const py::bytes& data, const std::string& file, const std::string& units,
                    const std::string& format, const std::string& dateOrder) {
  const std::optional<text::UnitSystem> system = text::UnitSystemNamed(units);
  if (!system) throw py::value_error("unknown unit system \"" + units + "\"");
  const std::string text = data;
  rows::TableOptions options;
  options.file = file;
  if (!dateOrder.empty()) {
    const std::optional<rows::DateOrder> order = rows::DateOrderNamed(dateOrder);
    if (!order) throw py::value_error(rows::DateOrderRefusal(dateOrder));
    options.dateOrder = *order;
  }
  options.format = format == "epw"   ? rows::TableFormat::kWeather
                   : format == "csv" ? rows::TableFormat::kCsv
                                     : rows::TableFormat::kDetect;
  std::vector<double> times;
  std::vector<std::array<double, 6>> values;
  std::vector<std::string> statuses;
  std::vector<std::uint64_t> lines;
  std::string station;
  std::vector<std::string> notices;
  std::string error;
  {
    py::gil_scoped_release release;
    rows::StringSource source(text);
    try {
      rows::TableReader reader(source, options);
      if (reader.Weather()) station = reader.Weather()->StationName();
      MoistAirState initialized{};
      InitializeMoistAir(initialized);
      SolveControl control;
      control.threads = 1;
      notices = reader.ReadingNotices();
      if (!reader.TimeNotice().empty()) notices.push_back(reader.TimeNotice());
      std::uint64_t atElevation = 0;
      // Cells without a unit of their own are in the call's system, read with
      // the separator the file's cells have.
      rows::InputColumns columns = reader.Columns();
      rows::EnterInSystem(columns, *system);
      const std::string separator = reader.DecimalSeparator();
      rows::CsvRecord record;
      while (reader.Next(record)) {
        if (rows::IsBlankRecord(record)) continue;
        rows::RowEntry entry = rows::ReadEntry(record, columns, separator);
        if (entry.elevationPressure) ++atElevation;
        times.push_back(entry.time ? static_cast<double>(entry.time->at.time_since_epoch().count())
                                   : std::nan(""));
        const rows::RowResult r = rows::SolveEntry(initialized, std::move(entry), *system, control);
        std::array<double, 6> v;
        v.fill(std::nan(""));
        if (r.status == rows::RowStatus::kOk || r.status == rows::RowStatus::kNotPhysical) {
          for (int q = 0; q < 6; ++q) v[q] = rows::ResultIn(*system, q, r.values[q]);
        }
        values.push_back(v);
        statuses.emplace_back(rows::StatusOf(r));
        lines.push_back(record.line);
      }
      if (atElevation > 0 && reader.Weather())
        notices.push_back(rows::ElevationPressureNotice(file, atElevation, *reader.Weather(),
                                                        reader.Columns().weatherPressure, ".",
                                                        false, *system));
    } catch (const rows::ColumnsError& e) {
      error = e.what();
    } catch (const rows::StreamError& e) {
      error = e.what();
    }
  }
  if (!error.empty()) throw py::value_error(error);
  const auto n = static_cast<py::ssize_t>(values.size());
  py::array_t<double> time(n);
  py::array_t<double> results({py::ssize_t{6}, n});
  py::array_t<std::uint64_t> line(n);
  for (py::ssize_t i = 0; i < n; ++i) {
    time.mutable_data()[i] = times[static_cast<std::size_t>(i)];
    line.mutable_data()[i] = lines[static_cast<std::size_t>(i)];
    for (int q = 0; q < 6; ++q) results.mutable_at(q, i) = values[static_cast<std::size_t>(i)][q];
  }
  py::dict out;
  out["time"] = time;
  out["results"] = results;
  out["status"] = statuses;
  out["line"] = line;
  out["station"] = station;
  out["notices"] = notices;
  return out;
}

}  // namespace

void AddTableSolve(py::module_& m) {
  m.def("solve_table", &SolveTable, py::arg("data"), py::arg("file"), py::arg("units"),
        py::arg("format"), py::arg("date_order"));
}

}  // namespace vaporin::python
