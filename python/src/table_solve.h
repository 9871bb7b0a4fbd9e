// A whole table (CSV or a weather file) read by the project's own table
// reader and solved row by row, for one task of a Dask graph or one file.
#pragma once

#include <pybind11/pybind11.h>

namespace vaporin::python {

// Registers solve_table on `m`.
void AddTableSolve(pybind11::module_& m);

}  // namespace vaporin::python
