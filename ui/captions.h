// Captions that follow the unit system, in English for the catalogue.
#pragma once

#include "text/unit_systems.h"

namespace vaporin::ui::captions {

// The six fields' labels (QuantityIndex order) in the conventional and SI
// systems, whose units differ in H alone, and in IP.
inline constexpr const char* kFieldsMetric[6] = {
    "・Dry bulb DB[℃]:", "・Rel. humidity RH[%]:", "・Hum. ratio X[kg/kg']:",
    "・Enthalpy H[kcal/kg]:", "・Wet bulb WB[℃]:", "・Volume V[m^3/kg]:"};
inline constexpr const char* kFieldsIP[6] = {
    "・Dry bulb DB[°F]:", "・Rel. humidity RH[%]:", "・Hum. ratio W[lb/lb]:",
    "・Enthalpy H[Btu/lb]:", "・Wet bulb WB[°F]:", "・Volume V[ft^3/lb]:"};

// The enthalpy field's label.
inline constexpr char kEnthalpyConventional[] = "・Enthalpy H[kcal/kg]:";
inline constexpr char kEnthalpySI[] = "・Enthalpy H[kJ/kg]:";
// The input panel's caption at the standard atmosphere.
inline constexpr char kInputPanelConventional[] = "Enter two values (760mmHg)";
inline constexpr char kInputPanelSI[] = "Enter two values (101.325kPa)";
inline constexpr char kInputPanelIP[] = "Enter two values (14.696psi)";
// At another total pressure the caption names it after this.
inline constexpr char kInputPanelPrefix[] = "Enter two values ";

// Field `q`'s label in `system`.
inline const char* FieldCaption(int q, text::UnitSystem system) {
  if (system == text::UnitSystem::kIP) return kFieldsIP[q];
  if (q == 3 && system == text::UnitSystem::kSI) return kEnthalpySI;
  return kFieldsMetric[q];
}

}  // namespace vaporin::ui::captions
