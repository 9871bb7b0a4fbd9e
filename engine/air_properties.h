// Properties engineers read beside the six: vapour pressure, degree of
// saturation, density and X in g/kg'. Each is a pure function of the state
// (the record's total pressure, DB, X and V), evaluated in extended
// precision and rounded once. None throws: where a property has no value
// (a dry-bulb temperature at or past the boiling point, at or below absolute
// zero, a volume of 0) it is NaN.
#pragma once

#include "engine/moist_air.h"

namespace vaporin {

// Partial pressure of the water vapour [mmHg]: P X / (Mw/Ma + X), the
// relation that the relative humidity and the humidity from a pressure
// share. For kPa, KPaOfMmHg (total_pressure.h).
double VapourPressureOf(const MoistAirState& s, double X);

// Degree of saturation mu [%]: X over the saturation humidity at t and the
// same total pressure, times 100. Differs from RH by the factor (P - ps) /
// (P - pv), a few percent in hot humid air.
double DegreeOfSaturationOf(const MoistAirState& s, double t, double X);

// Density of the moist air [kg/m3 of moist air]: (1 + X) kg of moist air per
// kg of dry air over its specific volume V [m3/kg dry air].
double DensityOf(double V, double X);

// Absolute humidity in g/kg' (1000 X): the unit most tables print.
double GramsPerKilogram(double X);

}  // namespace vaporin
