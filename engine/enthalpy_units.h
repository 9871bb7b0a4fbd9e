// Enthalpy between the engine's kcal/kg and the SI kJ/kg, for input and
// display. The engine itself always works in kcal/kg.
#pragma once

#include "engine/moist_air.h"

namespace vaporin {

// kcal/kg to kJ/kg: the product with KJPerKcal in extended precision, rounded
// to double. A product past the double range throws ArithmeticError
// (overflow) instead of giving an infinity to show.
double KilojoulesFromKcal(const MoistAirState& s, double kcal);

// kJ/kg to kcal/kg: the quotient by KJPerKcal in extended precision, rounded
// to double (a quotient by 4.18605 cannot leave the double range).
double KcalFromKilojoules(const MoistAirState& s, double kj);

}  // namespace vaporin
