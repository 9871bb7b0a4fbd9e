// Who the program is to the desktop and to its settings store: the
// organisation and application names (Qt's, which also name the settings
// file) and the key path of the settings under the user's root.
#pragma once

namespace vaporin::platform {

inline constexpr char kOrganizationName[] = "Tessaro";
inline constexpr char kApplicationName[] = "Vaporin";
// "Software\<organisation>\<application>": with QSettings for the two names
// above the store already is that key, so the path only names it.
inline constexpr char kSettingsKey[] = "Software\\Tessaro\\Vaporin";

}  // namespace vaporin::platform
