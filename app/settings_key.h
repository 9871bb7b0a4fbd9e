// Where the window's settings live and what the six values are called.
#pragma once

namespace vaporin::app {

// The key path under the user's root. With QSettings for "Tessaro"/"Vaporin"
// the store is already that key, so the path only names it.
inline const char kSettingsKey[] = "Software\\Tessaro\\Vaporin";

inline const char kTopValue[] = "Top";
inline const char kLeftValue[] = "Left";
inline const char kWidthValue[] = "Width";
inline const char kHeightValue[] = "Height";
inline const char kUnitValue[] = "SI";
inline const char kStayTopValue[] = "StayTop";

}  // namespace vaporin::app
