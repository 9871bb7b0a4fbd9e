/*
 * Binds the comfort models to Python as functions over whole columns. Each function first checks
 * that its columns have equal length, then runs the model and returns new arrays with one entry
 * per input row, in input order. PMV calls its model row by row, so a bad row costs only itself;
 * the adaptive model gets all rows in one call, so a refusal there fails the whole call.
 * AddComfort registers both functions, together with the word tuples that give names to their
 * numeric codes.
 */
#include "python/src/comfort_arrays.h"

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cmath>
#include <string>
#include <vector>

#include "comfort/adaptive.h"
#include "comfort/pmv.h"

namespace py = pybind11;

namespace vaporin::python {
namespace {

using Buffer = py::array_t<double, py::array::c_style | py::array::forcecast>;

// PMV, PPD and the outside-standard bits of each row; a row whose inputs
// have no meaning for the model gets NaN and its message in `errors` (None
// elsewhere). Rows whose air is not the entered air come in as NaN and stay
// NaN with the message None: their status says why.
py::tuple PmvArrays(Buffer ta, Buffer tr, Buffer speed, Buffer pa, Buffer met, Buffer clo, Buffer work) {
  const py::ssize_t n = ta.size();
  // Checked before any output is allocated, because the loop below indexes all seven buffers with
  // the one count taken from `ta`.
  for (const Buffer* b : {&tr, &speed, &pa, &met, &clo, &work}) {
    if (b->size() != n) throw py::value_error("comfort inputs of different lengths");
  }
  py::array_t<double> pmv(n), ppd(n);
  py::array_t<std::uint32_t> outside(n);
  py::list errors;
  const double* a[7] = {ta.data(), tr.data(), speed.data(), pa.data(), met.data(), clo.data(), work.data()};
  double* out_pmv = pmv.mutable_data();
  double* out_ppd = ppd.mutable_data();
  std::uint32_t* out_bits = outside.mutable_data();
  for (py::ssize_t i = 0; i < n; ++i) {
    // Set before anything can leave the row early: new numpy arrays start uninitialised, and both
    // the skip and the catch below rely on these values standing.
    out_pmv[i] = out_ppd[i] = std::nan("");
    out_bits[i] = 0;
    // Only air temperature and vapour pressure mark a row without air; a NaN in another input
    // still goes to the model.
    if (std::isnan(a[0][i]) || std::isnan(a[3][i])) {
      errors.append(py::none());
      continue;
    }
    try {
      // The arguments are positional, so the order of `a` must stay that of the model input's
      // fields.
      const comfort::PmvResult r = comfort::PmvPpd({a[0][i], a[1][i], a[2][i], a[3][i], a[4][i], a[5][i], a[6][i]});
      out_pmv[i] = r.pmv;
      out_ppd[i] = r.ppd;
      out_bits[i] = r.outsideStandard;
      // Appended after the model has returned, so that a throw adds only its message and `errors`
      // keeps one entry per row.
      errors.append(py::none());
    } catch (const comfort::PmvUndefined& e) {
      errors.append(py::str(e.what()));
    }
  }
  return py::make_tuple(pmv, ppd, outside, errors);
}

// The adaptive verdict of each row: the outdoor mean, the neutral
// temperature, the limits, the verdict's index (AdaptiveVerdict) and the
// tally of hours.
py::tuple AdaptiveArrays(py::array_t<std::int64_t, py::array::c_style | py::array::forcecast> days,
                         Buffer outdoor, Buffer operative, int model, int limits, int prevailingDays,
                         double hoursPerRow) {
  const py::ssize_t n = days.size();
  if (outdoor.size() != n || operative.size() != n) throw py::value_error("adaptive inputs of different lengths");
  std::vector<comfort::AdaptiveRow> rows(static_cast<std::size_t>(n));
  for (py::ssize_t i = 0; i < n; ++i) rows[i] = {days.data()[i], outdoor.data()[i], operative.data()[i]};
  comfort::AdaptiveResult r;
  try {
    r = comfort::AdaptiveComfort(rows, {static_cast<comfort::AdaptiveModel>(model),
                                        static_cast<comfort::AdaptiveClass>(limits), prevailingDays,
                                        hoursPerRow});
  } catch (const std::invalid_argument& e) {
    throw py::value_error(e.what());
  }
  py::array_t<double> mean(n), neutral(n), lower(n), upper(n);
  py::array_t<std::int32_t> verdict(n);
  for (py::ssize_t i = 0; i < n; ++i) {
    // Relies on the model returning one hour per row, in the order of `rows`.
    const comfort::AdaptiveHour& h = r.hours[static_cast<std::size_t>(i)];
    mean.mutable_data()[i] = h.outdoorMean;
    neutral.mutable_data()[i] = h.comfort;
    lower.mutable_data()[i] = h.lower;
    upper.mutable_data()[i] = h.upper;
    verdict.mutable_data()[i] = static_cast<std::int32_t>(h.verdict);
  }
  py::dict tally;
  // The keys are the words of ADAPTIVE_VERDICTS, so a verdict's word also finds its count here;
  // change both together.
  tally["inside"] = r.tally.inside;
  tally["too-warm"] = r.tally.tooWarm;
  tally["too-cold"] = r.tally.tooCold;
  tally["no-history"] = r.tally.noHistory;
  tally["not-applicable"] = r.tally.notApplicable;
  tally["missing"] = r.tally.missing;
  return py::make_tuple(mean, neutral, lower, upper, verdict, tally);
}

}  // namespace

void AddComfort(py::module_& m) {
  m.def("pmv_arrays", &PmvArrays, py::arg("ta"), py::arg("tr"), py::arg("speed"), py::arg("pa"),
        py::arg("met"), py::arg("clo"), py::arg("work"));
  m.def("adaptive_arrays", &AdaptiveArrays, py::arg("days"), py::arg("outdoor"), py::arg("operative"),
        py::arg("model"), py::arg("limits"), py::arg("prevailing_days"), py::arg("hours_per_row"));
  py::list outside;
  // The order is part of the interface: it has to follow the bits of `outside`.
  for (const char* name : {"met", "clo", "air temperature", "radiant temperature", "air speed",
                           "vapour pressure", "PMV"}) {
    outside.append(name);
  }
  m.attr("PMV_OUTSIDE_NAMES") = py::tuple(outside);
  m.attr("ADAPTIVE_VERDICTS") = py::make_tuple("inside", "too-warm", "too-cold", "no-history",
                                               "not-applicable", "missing");
}

}  // namespace vaporin::python
