#include "engine/enthalpy_units.h"

#include <cmath>

#include "engine/detail/float_faults.h"

namespace vaporin {

double KilojoulesFromKcal(const MoistAirState& s, double kcal) {
  const double kj = static_cast<double>(static_cast<Extended>(kcal) * s.KJPerKcal);
  if (std::isinf(kj) && !std::isinf(kcal)) ThrowOverflow();
  return kj;
}

double KcalFromKilojoules(const MoistAirState& s, double kj) {
  return static_cast<double>(static_cast<Extended>(kj) / s.KJPerKcal);
}

}  // namespace vaporin
