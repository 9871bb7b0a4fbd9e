#include "python/src/table_solve.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <array>
#include <chrono>
#include <cstring>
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
#include "rows/table_cuts.h"
#include "rows/table_reader.h"
#include "rows/time_column.h"
#include "python/src/array_solve.h"
#include "text/unit_systems.h"

namespace py = pybind11;

namespace vaporin::python {
namespace {

// The rows read by `reader` solved as `vaporin-calc --batch` solves them, on
// the calling thread: each row's time (seconds since 1970-01-01 in the
// file's own clock; NaN without one), the six results in `system`, its
// status and its line. Blank lines are no rows. Counts the rows given the
// pressure of a weather file's elevation in `atElevation`.
struct SolvedRows {
  std::vector<double> times;
  std::vector<std::array<double, 6>> values;
  std::vector<std::uint32_t> statuses;  // indices into `words`
  StatusWords words;
  std::vector<std::uint64_t> lines;
  std::uint64_t atElevation = 0;
};

void SolveRows(rows::TableReader& reader, text::UnitSystem system, SolvedRows& out) {
  MoistAirState initialized{};
  InitializeMoistAir(initialized);
  const SolveControl control = OnCallingThread();
  // Cells without a unit of their own are in the call's system, read with
  // the separator the file's cells have.
  rows::InputColumns columns = reader.Columns();
  rows::EnterInSystem(columns, system);
  const std::string separator = reader.DecimalSeparator();
  rows::CsvRecord record;
  while (reader.Next(record)) {
    if (rows::IsBlankRecord(record)) continue;
    rows::RowEntry entry = rows::ReadEntry(record, columns, separator);
    if (entry.elevationPressure) ++out.atElevation;
    out.times.push_back(entry.time
                            ? static_cast<double>(entry.time->at.time_since_epoch().count())
                            : std::nan(""));
    const rows::RowResult r = rows::SolveEntry(initialized, std::move(entry), system, control);
    std::array<double, 6> v;
    v.fill(std::nan(""));
    if (KeepsValues(r.status)) {
      for (int q = 0; q < 6; ++q) v[q] = rows::ResultIn(system, q, r.values[q]);
    }
    out.values.push_back(v);
    out.statuses.push_back(out.words.IndexOf(r));
    out.lines.push_back(record.line);
  }
}

// The rows as NumPy arrays: "time", "results" (6, n), "status" (indices
// into "words") and "line".
py::dict RowsDict(const SolvedRows& solved) {
  const auto n = static_cast<py::ssize_t>(solved.values.size());
  py::array_t<double> time(n);
  py::array_t<double> results({py::ssize_t{6}, n});
  py::array_t<std::uint32_t> status(n);
  py::array_t<std::uint64_t> line(n);
  for (py::ssize_t i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    time.mutable_data()[i] = solved.times[k];
    status.mutable_data()[i] = solved.statuses[k];
    line.mutable_data()[i] = solved.lines[k];
    for (int q = 0; q < 6; ++q) results.mutable_at(q, i) = solved.values[k][q];
  }
  py::dict out;
  out["time"] = time;
  out["results"] = results;
  out["status"] = status;
  out["words"] = solved.words.Words();
  out["line"] = line;
  return out;
}

text::UnitSystem SystemOf(const std::string& units) {
  const std::optional<text::UnitSystem> system = text::UnitSystemNamed(units);
  if (!system) throw py::value_error("unknown unit system \"" + units + "\"");
  return *system;
}

rows::TableOptions OptionsOf(const std::string& file, const std::string& format,
                             const std::string& dateOrder) {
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
  return options;
}

// Runs `read` with Python's lock released; a table the reader refuses is a
// ValueError with its message.
template <typename Read>
void Released(Read read) {
  std::string error;
  {
    py::gil_scoped_release release;
    try {
      read();
    } catch (const rows::ColumnsError& e) {
      error = e.what();
    } catch (const rows::StreamError& e) {
      error = e.what();
    }
  }
  if (!error.empty()) throw py::value_error(error);
}

// The rows of the table in `data` solved (SolveRows), with the station's
// name and the notices the batch says about the whole table (times not
// read, rows at the elevation's pressure). `date_order` is "" (as the dates
// decide), "dmy", "mdy" or "ymd". Raises ValueError for a table whose
// header names no input columns or an unknown date order.
py::dict SolveTable(const py::bytes& data, const std::string& file, const std::string& units,
                    const std::string& format, const std::string& dateOrder) {
  const text::UnitSystem system = SystemOf(units);
  const rows::TableOptions options = OptionsOf(file, format, dateOrder);
  const std::string text = data;
  SolvedRows solved;
  std::string station;
  std::vector<std::string> notices;
  Released([&] {
    rows::StringSource source(text);
    rows::TableReader reader(source, options);
    if (reader.Weather()) station = reader.Weather()->StationName();
    notices = reader.ReadingNotices();
    if (!reader.TimeNotice().empty()) notices.push_back(reader.TimeNotice());
    SolveRows(reader, system, solved);
    if (solved.atElevation > 0 && reader.Weather())
      notices.push_back(rows::ElevationPressureNotice(file, solved.atElevation, *reader.Weather(),
                                                      reader.Columns().weatherPressure, ".",
                                                      false, system));
  });
  py::dict out = RowsDict(solved);
  out["station"] = station;
  out["notices"] = notices;
  return out;
}

// The bytes of a Python file object opened for binary reading, read with
// Python's lock taken for each read.
class FileObjectSource : public rows::ByteSource {
 public:
  explicit FileObjectSource(py::object file) : file_(std::move(file)) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    py::gil_scoped_acquire locked;
    const py::bytes got = file_.attr("read")(size);
    const std::string_view bytes = got;
    std::memcpy(buffer, bytes.data(), bytes.size());
    return bytes.size();
  }

 private:
  py::object file_;
};

// The opening of the table in `file` (a binary file object at its start,
// named `name`) and its records cut into at most `parts` parts of about
// equal size at record starts: "head", the bytes the opening was decided
// from (the header and the rows it looked at), "parts", (begin, end, first
// line) of each, "notices" as solve_table gives them; or "weather" True
// with nothing cut for a weather file. `size` is the file's size in bytes;
// `format` and `date_order` are as for solve_table.
py::dict CutTable(const py::object& file, const std::string& name, std::uint64_t size,
                  std::size_t parts, const std::string& format, const std::string& dateOrder) {
  const rows::TableOptions options = OptionsOf(name, format, dateOrder);
  bool weather = false;
  std::uint64_t headBytes = 0;
  std::uint64_t headerEnd = 0;
  std::uint64_t firstLine = 1;
  char delimiter = ',';
  std::vector<std::string> notices;
  Released([&] {
    FileObjectSource source(file);
    rows::TableReader opening(source, options);
    weather = opening.Weather().has_value();
    headBytes = opening.BytesRead();
    headerEnd = opening.HeaderEnd();
    firstLine = opening.FirstRecordLine();
    delimiter = opening.Delimiter();
    notices = opening.ReadingNotices();
    if (!opening.TimeNotice().empty()) notices.push_back(opening.TimeNotice());
  });
  py::dict out;
  out["weather"] = weather;
  out["notices"] = notices;
  if (weather) return out;
  file.attr("seek")(0);
  out["head"] = file.attr("read")(headBytes);
  file.attr("seek")(headerEnd);
  std::vector<rows::TablePart> cut;
  Released([&] {
    FileObjectSource source(file);
    cut = rows::CutRecords(source, headerEnd, firstLine, size > headerEnd ? size - headerEnd : 0,
                           parts, delimiter);
  });
  py::list spans;
  for (const rows::TablePart& part : cut) spans.append(py::make_tuple(part.begin, part.end, part.firstLine));
  out["parts"] = spans;
  return out;
}

// The rows of one part of a CSV table (`part`, bytes CutTable gave, whose
// first record starts on `first_line`), read as the whole table's reader
// reads them there: with the columns, units, time column and decimal
// separator its opening decided from `head`. As solve_table, without the
// notices, which CutTable gave.
py::dict SolveTablePart(const py::bytes& head, const py::bytes& part, std::uint64_t firstLine,
                        const std::string& file, const std::string& units,
                        const std::string& format, const std::string& dateOrder) {
  const text::UnitSystem system = SystemOf(units);
  const rows::TableOptions options = OptionsOf(file, format, dateOrder);
  const std::string headText = head;
  const std::string partText = part;
  SolvedRows solved;
  Released([&] {
    rows::StringSource headSource(headText);
    const rows::TableReader opening(headSource, options);
    if (opening.Weather()) throw rows::ColumnsError(file + ": a weather file is read whole");
    rows::StringSource partSource(partText);
    rows::TableReader reader(partSource, opening.Opening(), firstLine);
    SolveRows(reader, system, solved);
  });
  return RowsDict(solved);
}

}  // namespace

void AddTableSolve(py::module_& m) {
  m.def("solve_table", &SolveTable, py::arg("data"), py::arg("file"), py::arg("units"),
        py::arg("format"), py::arg("date_order"));
  m.def("cut_table", &CutTable, py::arg("file"), py::arg("name"), py::arg("size"),
        py::arg("parts"), py::arg("format"), py::arg("date_order"));
  m.def("solve_table_part", &SolveTablePart, py::arg("head"), py::arg("part"),
        py::arg("first_line"), py::arg("file"), py::arg("units"), py::arg("format"),
        py::arg("date_order"));
}

}  // namespace vaporin::python
