// Thermal comfort over NumPy buffers: PMV and PPD row by row, and the
// adaptive verdicts of a time series, on the comfort layer.
#pragma once

#include <pybind11/pybind11.h>

namespace vaporin::python {

// Registers pmv_arrays and adaptive_arrays on `m`.
void AddComfort(pybind11::module_& m);

}  // namespace vaporin::python
