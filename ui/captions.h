// Captions that follow the unit system of enthalpy.
#pragma once

namespace vaporin::ui::captions {

inline constexpr char kLabel5Conventional[] = "・比ｴﾝﾀﾙﾋﾟ H[kcal/kg]：";
inline constexpr char kLabel5SI[] = "・比ｴﾝﾀﾙﾋﾟ H[kJ/kg]：";
inline constexpr char kGroupBox1Conventional[] = "二つの状態値を入力(760mmHg)";
inline constexpr char kGroupBox1SI[] = "二つの状態値を入力(101.325kPa)";
// At another total pressure the caption names it after this.
inline constexpr char kGroupBox1Prefix[] = "二つの状態値を入力";

}  // namespace vaporin::ui::captions
