// The names of the six values under the settings key (platform's
// kSettingsKey, in app_identity.h).
#pragma once

#include "platform/app_identity.h"

namespace vaporin::app {

using platform::kSettingsKey;

inline const char kTopValue[] = "Top";
inline const char kLeftValue[] = "Left";
inline const char kWidthValue[] = "Width";
inline const char kHeightValue[] = "Height";
inline const char kUnitValue[] = "SI";
inline const char kStayTopValue[] = "StayTop";
// The total pressure in whole pascals; optional (absent: 760 mmHg, 101325).
inline const char kPressureValue[] = "Pressure";
// Beside it, the pressure as it was entered (pressure_setting.h): its
// digits, its count of decimals and its unit. Read only where Pressure is.
inline const char kPressureDigitsValue[] = "PressureDigits";
inline const char kPressureDecimalsValue[] = "PressureDecimals";
inline const char kPressureUnitValue[] = "PressureUnit";

}  // namespace vaporin::app
