// Captions that follow the unit system of enthalpy, in English for the
// catalogue.
#pragma once

namespace vaporin::ui::captions {

// The enthalpy field's label.
inline constexpr char kEnthalpyConventional[] = "・Enthalpy H[kcal/kg]:";
inline constexpr char kEnthalpySI[] = "・Enthalpy H[kJ/kg]:";
// The input panel's caption at the standard atmosphere.
inline constexpr char kInputPanelConventional[] = "Enter two values (760mmHg)";
inline constexpr char kInputPanelSI[] = "Enter two values (101.325kPa)";
// At another total pressure the caption names it after this.
inline constexpr char kInputPanelPrefix[] = "Enter two values ";

}  // namespace vaporin::ui::captions
