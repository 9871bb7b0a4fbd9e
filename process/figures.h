// The loads of one air-handling step, from the dry-air mass flow through it.
//
// Sign convention: heat and water going into the air are positive (heating,
// humidifying), taken out of it negative (cooling, drying). Powers in kW,
// water in kg/h, the mass flow in kg/h of dry air.
//
//   total    = m * (h2 - h1)                       kJ/kg * kg/s = kW
//   sensible = m * (h(t2, X1) - h1) = m * (cpa + cpv X1) (t2 - t1)
//   latent   = m * (h2 - h(t2, X1)) = m * (X2 - X1) (r0 + cpv t2)
//   water    = m * (X2 - X1)                       kg/h
//   SHR      = sensible / total (undefined when total is 0)
//
// with m in kg/s (kg/h / 3600), h the record's enthalpy in kcal/kg times
// KJPerKcal, cpa, cpv and r0 the record's constants. The split into sensible
// and latent runs through the state (t2, X1); the two parts are computed apart
// from the total, so that sensible + latent = total is a check, not a sum.
#pragma once

#include "engine/moist_air.h"

namespace vaporin::process {

struct StepFigures {
  double massFlow = 0;  // kg/h of dry air leaving the step
  double sensible = 0;  // kW
  double latent = 0;    // kW
  double total = 0;     // kW
  double water = 0;     // kg/h
};

// The figures of air going from `in` to `out` at `massFlow` kg/h of dry air.
StepFigures FiguresOf(const MoistAirState& in, const MoistAirState& out, double massFlow);

// Sensible heat ratio: sensible / total; NaN when the total is 0.
double SensibleHeatRatio(const StepFigures& f);

// A power in kW as kcal/h, with the record's kJ per kcal.
double KcalPerHour(const MoistAirState& s, double kilowatts);

// The sums of the figures of a chain (massFlow: that of its last step).
StepFigures& operator+=(StepFigures& sum, const StepFigures& step);

}  // namespace vaporin::process
