// Captions that follow the unit system of enthalpy.
#pragma once

namespace vaporin::ui::captions {

// The enthalpy field's label.
inline constexpr char kEnthalpyConventional[] = "・比ｴﾝﾀﾙﾋﾟ H[kcal/kg]：";
inline constexpr char kEnthalpySI[] = "・比ｴﾝﾀﾙﾋﾟ H[kJ/kg]：";
// The input panel's caption at the standard atmosphere.
inline constexpr char kInputPanelConventional[] = "二つの状態値を入力(760mmHg)";
inline constexpr char kInputPanelSI[] = "二つの状態値を入力(101.325kPa)";
// At another total pressure the caption names it after this.
inline constexpr char kInputPanelPrefix[] = "二つの状態値を入力";

}  // namespace vaporin::ui::captions
