#include "python/src/modes_arrays.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <vector>

#include "modes/mode_file.h"
#include "modes/mode_summary.h"
#include "modes/mode_year.h"
#include "engine/enthalpy_units.h"
#include "engine/total_pressure.h"
#include "process/figure_units.h"
#include "rows/system_units.h"
#include "text/unit_systems.h"

namespace vaporin::python {
namespace {

namespace py = pybind11;
using Buffer = py::array_t<double, py::array::c_style | py::array::forcecast>;
using Ints = py::array_t<std::int32_t, py::array::c_style | py::array::forcecast>;
using Flags = py::array_t<std::uint8_t, py::array::c_style | py::array::forcecast>;

// The mode codes of a row: the mode's index, kNoMode where none served, and
// kNotRead for a row whose outdoor air was not solved.
constexpr std::int8_t kNoMode = modes::kModeCount;
constexpr std::int8_t kNotRead = -1;

// `states`: (6, n) DB, RH, X, H [kcal/kg], WB, V of the solved outdoor air,
// `ok` where it is real air; month (1 to 12, 0 for none) and hour of day (0
// to 23, -1 for none) of each row; every row at `pressure` [mmHg]. The
// modes file's numbers, the supply, the loads and the summary are in the
// unit system `units` ("conventional", "si" or "ip"), as vaporin-calc modes
// writes them with --units.
py::dict ModesArrays(const std::string& modesFile, const Buffer& states, const Flags& ok,
                     double pressure, const Ints& month, const Ints& hour, double hoursPerRow,
                     unsigned threads, const std::string& source, const std::string& units) {
  const std::optional<text::UnitSystem> named = text::UnitSystemNamed(units);
  if (!named) throw py::value_error("unknown unit system \"" + units + "\"");
  const text::UnitSystem system = *named;
  if (states.ndim() != 2 || states.shape(0) != 6 || ok.ndim() != 1 ||
      ok.shape(0) != states.shape(1) || month.shape(0) != states.shape(1) ||
      hour.shape(0) != states.shape(1)) {
    throw py::value_error("the states must be of shape (6, n) and the rows of length n");
  }
  if (!IsSupportedPressure(pressure)) throw py::value_error(std::string(kPressureRangeText));
  MoistAirState record{};
  InitializeMoistAir(record, pressure);
  std::vector<modes::ModesCase> cases;
  try {
    cases = modes::ReadModesFile(modesFile, record, system);
    for (const modes::ModesCase& c : cases) modes::EnvelopeTest(record, c.envelope, system);
  } catch (const std::runtime_error& e) {
    // SettingsFileError and ProcessError: the file's fault.
    throw py::value_error(e.what());
  }
  const auto n = static_cast<std::size_t>(states.shape(1));
  const double* v = states.data();
  std::vector<modes::HourInput> hours;
  std::vector<std::size_t> rowOf;
  for (std::size_t i = 0; i < n; ++i) {
    if (!ok.data()[i]) continue;
    modes::HourInput in;
    in.outdoor.state = record;
    MoistAirState& s = in.outdoor.state;
    s.DB = v[i];
    s.RH = v[n + i];
    s.X = v[2 * n + i];
    s.H = v[3 * n + i];
    s.WB = v[4 * n + i];
    s.V = v[5 * n + i];
    in.outdoor.outcome = SolveOutcome::kFound;
    in.month = month.data()[i];
    in.hourOfDay = hour.data()[i];
    hours.push_back(in);
    rowOf.push_back(i);
  }

  std::vector<modes::YearResult> results;
  {
    py::gil_scoped_release unlocked;
    try {
      for (const modes::ModesCase& c : cases) {
        results.push_back(modes::RunYear(hours, c.envelope, c.settings, c.back, threads));
      }
    } catch (const process::ProcessError& e) {
      py::gil_scoped_acquire locked;
      throw py::value_error(e.what());
    }
  }

  py::array_t<double> supply({std::size_t{6}, n});
  py::array_t<double> loads({std::size_t{4}, n});
  py::array_t<double> share(n);
  std::fill_n(supply.mutable_data(), 6 * n, std::nan(""));
  std::fill_n(loads.mutable_data(), 4 * n, std::nan(""));
  std::fill_n(share.mutable_data(), n, std::nan(""));
  py::list modesOfCases;
  std::vector<std::string> why(n);
  modes::RunSummary summary;
  summary.source = source;
  summary.hoursPerRow = hoursPerRow;
  summary.units = system;
  for (std::size_t k = 0; k < cases.size(); ++k) {
    py::array_t<std::int8_t> codes(n);
    std::fill_n(codes.mutable_data(), n, kNotRead);
    for (std::size_t j = 0; j < rowOf.size(); ++j) {
      const modes::HourChoice& c = results[k].hours[j];
      const std::size_t i = rowOf[j];
      codes.mutable_data()[i] = c.served ? static_cast<std::int8_t>(c.mode) : kNoMode;
      if (k != 0) continue;
      if (!c.served) {
        why[i] = c.why;
        continue;
      }
      const MoistAirState& s = c.supply.state;
      // As the command line's rows: H in kJ/kg for SI, every quantity in
      // its inch-pound unit for IP; kW as Btu/h and kg/h as lb/h.
      const double h = system == text::UnitSystem::kSI ? KilojoulesFromKcal(s, s.H) : s.H;
      const double values[6] = {s.DB, s.RH, s.X, h, s.WB, s.V};
      for (std::size_t q = 0; q < 6; ++q) {
        supply.mutable_data()[q * n + i] = rows::ResultIn(system, static_cast<int>(q), values[q]);
      }
      const double l[4] = {process::PowerIn(system, c.loads.coil),
                           process::PowerIn(system, c.loads.heating),
                           process::MassFlowIn(system, c.loads.humidifier),
                           process::MassFlowIn(system, c.loads.evaporative)};
      for (std::size_t q = 0; q < 4; ++q) loads.mutable_data()[q * n + i] = l[q];
      share.mutable_data()[i] = c.outdoorShare;
    }
    modesOfCases.append(codes);
    summary.cases.push_back({cases[k].name, modes::Scaled(results[k], hoursPerRow)});
  }
  py::list names;
  for (const modes::ModesCase& c : cases) names.append(c.name);
  py::dict out;
  out["cases"] = names;
  out["modes"] = modesOfCases;
  out["supply"] = supply;
  out["loads"] = loads;
  out["share"] = share;
  out["why"] = why;
  out["summary"] = modes::SummaryJson(summary);
  return out;
}

}  // namespace

void AddModes(py::module_& m) {
  m.def("modes_arrays", &ModesArrays, py::arg("modes_file"), py::arg("states"), py::arg("ok"),
        py::arg("pressure"), py::arg("month"), py::arg("hour"), py::arg("hours_per_row"),
        py::arg("threads"), py::arg("source"), py::arg("units"));
  py::list names;
  for (int k = 0; k < modes::kModeCount; ++k) names.append(std::string(modes::ModeName(static_cast<modes::Mode>(k))));
  names.append("none");
  m.attr("MODE_NAMES") = py::tuple(names);
}

}  // namespace vaporin::python
