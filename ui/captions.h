// Captions that follow the unit system of enthalpy, in English for the
// catalogue.
#pragma once

namespace vaporin::ui::captions {

inline constexpr char kLabel5Conventional[] = "・Enthalpy H[kcal/kg]:";
inline constexpr char kLabel5SI[] = "・Enthalpy H[kJ/kg]:";
inline constexpr char kGroupBox1Conventional[] = "Enter two values (760mmHg)";
inline constexpr char kGroupBox1SI[] = "Enter two values (101.325kPa)";
// At another total pressure the caption names it after this.
inline constexpr char kGroupBox1Prefix[] = "Enter two values ";

}  // namespace vaporin::ui::captions
