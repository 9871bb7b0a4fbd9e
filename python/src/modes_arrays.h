// An air handler's modes over rows of solved outdoor states, on the modes
// layer: each row's mode, supply and loads for every case of a modes file,
// and the summary vaporin-calc modes writes.
#pragma once

#include <pybind11/pybind11.h>

namespace vaporin::python {

// Registers modes_arrays and MODE_NAMES on `m`.
void AddModes(pybind11::module_& m);

}  // namespace vaporin::python
