#include "process/figures.h"

#include <limits>

namespace vaporin::process {

StepFigures FiguresOf(const MoistAirState& in, const MoistAirState& out, double massFlow) {
  // kg/s times kJ/kg; the enthalpies are in kcal/kg.
  const Extended perSecond = Extended(massFlow) / 3600.0L;
  const Extended kj = in.KJPerKcal;
  const Extended dt = Extended(out.DB) - in.DB;
  const Extended dx = Extended(out.X) - in.X;
  StepFigures f;
  f.massFlow = massFlow;
  f.total = static_cast<double>(perSecond * (Extended(out.H) - in.H) * kj);
  f.sensible =
      static_cast<double>(perSecond * (Extended(in.CpAir) + Extended(in.CpVapour) * in.X) * dt * kj);
  f.latent = static_cast<double>(
      perSecond * dx * (Extended(in.LatentHeat) + Extended(in.CpVapour) * out.DB) * kj);
  f.water = static_cast<double>(Extended(massFlow) * dx);
  return f;
}

double SensibleHeatRatio(const StepFigures& f) {
  if (f.total == 0) return std::numeric_limits<double>::quiet_NaN();
  return f.sensible / f.total;
}

double KcalPerHour(const MoistAirState& s, double kilowatts) {
  return static_cast<double>(Extended(kilowatts) * 3600.0L / s.KJPerKcal);
}

StepFigures& operator+=(StepFigures& sum, const StepFigures& step) {
  sum.massFlow = step.massFlow;
  sum.sensible += step.sensible;
  sum.latent += step.latent;
  sum.total += step.total;
  sum.water += step.water;
  return sum;
}

}  // namespace vaporin::process
