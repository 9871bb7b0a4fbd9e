// The Python binding: one state, and rows of NumPy buffers solved with the
// interpreter's lock released. Argument checks, broadcasting and the
// exceptions the user sees are in the Python package around it.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "engine/solve_control.h"
#include "engine/solver_threads.h"
#include "engine/state_solver.h"
#include "python/src/array_solve.h"
#include "python/src/comfort_arrays.h"
#include "python/src/modes_arrays.h"
#include "python/src/table_solve.h"
#include "engine/total_pressure.h"
#include "rows/columns_error.h"
#include "rows/extra_quantities.h"
#include "rows/header_units.h"
#include "rows/pressure_entry.h"
#include "rows/quantities.h"
#include "rows/system_units.h"
#include "rows/record_solver.h"
#include "rows/result_columns.h"
#include "rows/row_solver.h"
#include "text/verdict_text.h"
#include "text/unit_systems.h"
#include "text/version.h"

namespace py = pybind11;
using vaporin::python::ArrayRows;
using vaporin::python::StatusWords;
using vaporin::rows::RowError;
using vaporin::rows::Unit;

namespace {

using Buffer = py::array_t<double, py::array::c_style | py::array::forcecast>;

// The caller's thread waits here, the lock released, looking at Python's
// signals this often: a Ctrl+C reaches the rows' stop token within it.
constexpr auto kSignalPoll = std::chrono::milliseconds(20);
// And calls the progress callback this often.
constexpr auto kProgressEvery = std::chrono::milliseconds(100);

// "conventional", "si" or "ip"; ValueError otherwise.
vaporin::text::UnitSystem SystemNamed(const std::string& name) {
  const auto system = vaporin::text::UnitSystemNamed(name);
  if (!system) {
    throw py::value_error("units must be \"si\", \"ip\" or \"conventional\", not \"" + name +
                          "\"");
  }
  return *system;
}

// Solves the rows on a worker thread while the calling thread watches for
// signals and reports progress. Returns (results of shape (6, n), status
// indices, status words, what the rows of each word failed on).
py::tuple SolveArrays(int quantityA, const Buffer& a, int unitA, int quantityB, const Buffer& b,
                      int unitB, const std::string& units,
                      unsigned threads, std::string nameA, std::string nameB,
                      const py::object& progress, double pressure,
                      const std::optional<Buffer>& pressures, int pressureUnit,
                      std::string pressureName, bool extras) {
  if (a.ndim() != 1 || b.ndim() != 1 || a.shape(0) != b.shape(0) ||
      (pressures && (pressures->ndim() != 1 || pressures->shape(0) != a.shape(0)))) {
    throw py::value_error("the inputs must be one-dimensional and of one length");
  }
  if (!vaporin::IsSupportedPressure(pressure)) {
    throw py::value_error(std::string(vaporin::kPressureRangeText));
  }
  if (pressureUnit < 0 || pressureUnit > static_cast<int>(vaporin::PressureUnit::kAtm)) {
    throw py::value_error("unknown pressure unit");
  }
  for (const int unit : {unitA, unitB}) {
    if (unit < 0 || unit > static_cast<int>(Unit::kFt3PerLb)) throw py::value_error("unknown unit");
  }
  const auto count = static_cast<std::size_t>(a.shape(0));
  const std::size_t outputs = extras ? 11 : 6;
  py::array_t<double> results({outputs, count});
  py::array_t<std::uint32_t> statuses(count);
  ArrayRows rows;
  rows.quantities[0] = quantityA;
  rows.quantities[1] = quantityB;
  rows.inputs[0] = a.data();
  rows.inputs[1] = b.data();
  rows.units[0] = static_cast<Unit>(unitA);
  rows.units[1] = static_cast<Unit>(unitB);
  rows.names[0] = std::move(nameA);
  rows.names[1] = std::move(nameB);
  rows.count = count;
  rows.system = SystemNamed(units);
  rows.threads = threads;
  rows.pressure = pressure;
  rows.pressures = pressures ? pressures->data() : nullptr;
  rows.pressureUnit = pressureUnit;
  rows.pressureName = std::move(pressureName);
  rows.extras = extras;
  for (std::size_t q = 0; q < outputs; ++q) rows.results[q] = results.mutable_data() + q * count;
  rows.statuses = statuses.mutable_data();

  StatusWords words;
  std::stop_source stop;
  std::atomic<std::size_t> done{0};
  std::mutex mutex;
  std::condition_variable ended;
  bool finished = false;
  std::exception_ptr failure;
  bool cancelled = false;
  // A KeyboardInterrupt, or what the progress callback raised.
  std::unique_ptr<py::error_already_set> raised;

  {
    py::gil_scoped_release unlocked;
    std::thread worker([&] {
      try {
        vaporin::python::SolveArrayRows(rows, words, stop.get_token(), done);
      } catch (const vaporin::SolveCancelled&) {
        cancelled = true;
      } catch (...) {
        failure = std::current_exception();
      }
      const std::lock_guard lock(mutex);
      finished = true;
      ended.notify_all();
    });
    auto lastProgress = std::chrono::steady_clock::now();
    for (;;) {
      {
        std::unique_lock lock(mutex);
        if (ended.wait_for(lock, kSignalPoll, [&] { return finished; })) break;
      }
      if (raised) continue;  // stopping: wait for the rows to see it
      py::gil_scoped_acquire locked;
      try {
        if (PyErr_CheckSignals() != 0) throw py::error_already_set();
        const auto now = std::chrono::steady_clock::now();
        if (!progress.is_none() && now - lastProgress >= kProgressEvery) {
          lastProgress = now;
          progress(done.load(std::memory_order_relaxed), count);
        }
      } catch (py::error_already_set& e) {
        raised = std::make_unique<py::error_already_set>(std::move(e));
        stop.request_stop();
      }
    }
    worker.join();
  }
  if (raised) {
    raised->restore();
    throw py::error_already_set();
  }
  if (failure) std::rethrow_exception(failure);
  if (cancelled) throw py::value_error("the solve was stopped");
  if (!progress.is_none()) progress(count, count);

  py::list wordList;
  for (const std::string& word : words.Words()) wordList.append(py::str(word));
  py::list kindList;
  for (const RowError kind : words.Kinds()) kindList.append(static_cast<int>(kind));
  return py::make_tuple(results, statuses, wordList, kindList);
}

void CheckQuantity(int quantity, int last) {
  if (quantity < 0 || quantity > last) throw py::value_error("unknown quantity index");
}

// A pressure or an altitude as vaporin-calc reads its --pressure and
// --altitude: the pressure [mmHg], or ValueError with the reason.
double PressureOfReading(const vaporin::rows::PressureReading& reading) {
  if (!reading.mmHg) throw py::value_error(reading.problem);
  return *reading.mmHg;
}

}  // namespace

PYBIND11_MODULE(_vaporin, m) {
  m.doc() = "The moist-air engine; use the package vaporin.";
  vaporin::python::AddComfort(m);
  vaporin::python::AddModes(m);
  vaporin::python::AddTableSolve(m);
  m.attr("__version__") = vaporin::text::kVersion;
  // In English, the language the shared row solving speaks unless told.
  m.attr("REFUSAL_TEXT") = py::str(std::string(vaporin::rows::RefusalText()));
  // The words of the rows that have results, every status before the error.
  py::list solved;
  for (int k = 0; k < static_cast<int>(vaporin::rows::RowStatus::kError); ++k) {
    vaporin::rows::RowResult result;
    result.status = static_cast<vaporin::rows::RowStatus>(k);
    solved.append(py::str(std::string(vaporin::rows::StatusOf(result))));
  }
  m.attr("STATUS_WORDS") = py::tuple(solved);
  // Of those, the words of the rows that keep their values.
  py::list kept;
  for (int k = 0; k < static_cast<int>(vaporin::rows::RowStatus::kError); ++k) {
    const auto status = static_cast<vaporin::rows::RowStatus>(k);
    if (!vaporin::python::KeepsValues(status)) continue;
    vaporin::rows::RowResult result;
    result.status = status;
    kept.append(py::str(std::string(vaporin::rows::StatusOf(result))));
  }
  m.attr("STATUSES_WITH_VALUES") = py::tuple(kept);
  // What a row failed on, as solve_arrays gives it for each status word.
  m.attr("ROW_CELL") = static_cast<int>(RowError::kCell);
  m.attr("ROW_REFUSED") = static_cast<int>(RowError::kRefused);
  m.attr("ROW_OUT_OF_RANGE") = static_cast<int>(RowError::kOutOfRange);
  m.attr("ROW_FAULT") = static_cast<int>(RowError::kFault);

  // The quantities by name and unit, as vaporin-calc names its columns.
  py::list quantities;
  for (const auto& q : vaporin::rows::kQuantities) quantities.append(py::str(std::string(q.name)));
  m.attr("QUANTITIES") = py::tuple(quantities);
  py::list entries;
  for (int k = 0; k <= vaporin::rows::kDewPointEntry; ++k) {
    entries.append(py::str(std::string(vaporin::rows::EntryName(k))));
  }
  m.attr("ENTRIES") = py::tuple(entries);
  py::list extras;
  for (const auto& e : vaporin::rows::kExtraQuantities) extras.append(py::str(std::string(e.name)));
  m.attr("EXTRAS") = py::tuple(extras);
  m.def("entry_index", [](const std::string& name) {
    return vaporin::rows::EntryQuantityNamed(name);
  });
  // Units of a unit system, named "conventional", "si" or "ip".
  m.def("unit_of", [](int quantity, const std::string& units) {
    CheckQuantity(quantity, vaporin::kSolvedQuantities - 1);
    return std::string(vaporin::rows::UnitOf(quantity, SystemNamed(units)));
  });
  m.def("column_header", [](int quantity, const std::string& units) {
    CheckQuantity(quantity, vaporin::kSolvedQuantities - 1);
    return vaporin::rows::ColumnHeader(quantity, SystemNamed(units));
  });
  // The columns a solve of a frame appends, in their order.
  m.def("result_columns", [](const std::string& units, bool extras) {
    std::vector<int> all;
    if (extras) {
      for (int e = 0; e < static_cast<int>(vaporin::rows::kExtraQuantities.size()); ++e) {
        all.push_back(e);
      }
    }
    return vaporin::rows::ResultColumnNames({}, SystemNamed(units), all);
  });
  // Units as a column's header gives them, as unit indices for solve_arrays.
  m.attr("RUN_DEFAULT_UNIT") = static_cast<int>(Unit::kRunDefault);
  m.def("unit_named", [](int quantity, const std::string& text) -> std::optional<int> {
    CheckQuantity(quantity, vaporin::rows::kDewPointEntry);
    const auto unit = vaporin::rows::UnitNamed(quantity, text);
    return unit ? std::optional<int>(static_cast<int>(*unit)) : std::nullopt;
  });
  // The unit an entry without its own is in for a solve that keeps the
  // engine's units in every system (the modes'): a unit index.
  m.def("engine_entry_unit", [](int quantity, const std::string& units) {
    CheckQuantity(quantity, vaporin::rows::kDewPointEntry);
    return static_cast<int>(vaporin::rows::EngineEntryUnitIn(SystemNamed(units), quantity));
  });
  // The cells of a column of text (or of numbers mixed with text) read as
  // vaporin-calc's batch reads a cell: a float64 array (NaN where a cell
  // holds no number) and each row's problem ("" where it holds one).
  m.def("read_cells", [](const py::sequence& cells, const std::string& name) {
    const std::size_t n = cells.size();
    py::array_t<double> values(static_cast<py::ssize_t>(n));
    std::vector<std::string> problems(n);
    double* out = values.mutable_data();
    for (std::size_t i = 0; i < n; ++i) {
      const py::object cell = cells[i];
      out[i] = std::numeric_limits<double>::quiet_NaN();
      if (cell.is_none()) continue;  // NaN: the solve's own "empty cell"
      // A number is taken as it is; text, and a truth value, as a cell's text.
      if (!py::isinstance<py::str>(cell) && !py::isinstance<py::bool_>(cell) &&
          py::hasattr(cell, "__float__")) {
        out[i] = py::float_(cell).cast<double>();
        continue;
      }
      const vaporin::rows::CellReading reading =
          vaporin::rows::ReadInputCell(py::str(cell).cast<std::string>(), ".", name);
      if (reading.value) out[i] = *reading.value;
      problems[i] = reading.problem;
    }
    return py::make_tuple(values, problems);
  });
  m.def("units_understood", [](int quantity) {
    CheckQuantity(quantity, vaporin::rows::kDewPointEntry);
    return vaporin::rows::UnitsUnderstood(quantity);
  });
  // The unit of the column headed `header` picked for entry `quantity` by
  // `choice`, as vaporin-calc's --columns reads it; ValueError naming the
  // column as `where` for a unit the quantity cannot have.
  m.def("column_unit", [](int quantity, const std::string& choice, const std::string& header,
                          const std::string& where) {
    CheckQuantity(quantity, vaporin::rows::kDewPointEntry);
    try {
      return static_cast<int>(vaporin::rows::ChosenColumnUnit(quantity, choice, header, where));
    } catch (const vaporin::rows::ColumnsError& e) {
      throw py::value_error(e.what());
    }
  });
  m.def("solve_arrays", &SolveArrays, py::arg("quantity_a"), py::arg("a"), py::arg("unit_a"),
        py::arg("quantity_b"), py::arg("b"), py::arg("unit_b"), py::arg("units"), py::arg("threads"), py::arg("name_a"), py::arg("name_b"),
        py::arg("progress"), py::arg("pressure"), py::arg("pressures"), py::arg("pressure_unit"),
        py::arg("pressure_name"), py::arg("extras"));
  m.def("read_pressure", [](const std::string& text) {
    return PressureOfReading(vaporin::rows::ReadPressureText(text, "."));
  });
  m.def("read_altitude", [](const std::string& text) {
    return PressureOfReading(vaporin::rows::ReadAltitudeText(text, "."));
  });
  // A number already in hand: kPa, or metres above sea level; a NaN is
  // outside the range like any other value there.
  m.def("pressure_of_kpa", [](double kPa) {
    return PressureOfReading(vaporin::rows::PressureInRange(kPa, vaporin::PressureUnit::kKPa));
  });
  m.def("pressure_at_altitude", [](double metres) {
    return PressureOfReading(vaporin::rows::AltitudeInRange(metres));
  });
  // The unit of a pressure column named as the batch names one ("P[hPa]"),
  // as a unit index; None for any other name.
  m.def("pressure_column_unit", [](const std::string& name) -> std::optional<int> {
    if (!vaporin::rows::NamesPressureColumn(name)) return std::nullopt;
    const auto unit = vaporin::rows::PressureColumnUnit(name);
    return unit ? std::optional<int>(static_cast<int>(*unit)) : std::nullopt;
  });
  m.attr("KPA") = static_cast<int>(vaporin::PressureUnit::kKPa);
  m.attr("STANDARD_PRESSURE_MMHG") = vaporin::kStdAtmMmHg;
  m.attr("MAX_THREADS") = std::numeric_limits<unsigned>::max();
  py::list extraColumns;
  for (int e = 0; e < static_cast<int>(vaporin::rows::kExtraQuantities.size()); ++e) {
    extraColumns.append(py::str(vaporin::rows::ExtraColumnHeader(e)));
  }
  m.attr("EXTRA_COLUMNS") = py::tuple(extraColumns);
  m.def("extra_unit_of", [](int e, const std::string& units) {
    CheckQuantity(e, static_cast<int>(vaporin::rows::kExtraQuantities.size()) - 1);
    return std::string(vaporin::rows::ExtraUnitOf(e, SystemNamed(units)));
  });
  m.def(
      "stop_threads", [] { vaporin::StopSolverThreads(); }, py::call_guard<py::gil_scoped_release>());
}
