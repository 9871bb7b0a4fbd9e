#include "settings_restore.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>

#include "settings_key.h"

namespace vaporin::app {
namespace {

// Stored values are arbitrary 32-bit integers, so the edge sums are formed in
// 64 bits; a result beyond the 32-bit range is pinned to it.
int ToInt(std::int64_t v) {
  return static_cast<int>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void RestoreSettings(platform::SettingsStore& store, RestoreTarget& window) {
  int unit = 0;
  const bool opened = store.OpenKey(kSettingsKey, false);
  if (opened) {
    try {
      std::int64_t top = store.ReadInteger(kTopValue);
      std::int64_t left = store.ReadInteger(kLeftValue);
      const std::int64_t width = store.ReadInteger(kWidthValue);
      const std::int64_t height = store.ReadInteger(kHeightValue);
      const std::int64_t screenWidth = window.ScreenWidth();
      const std::int64_t screenHeight = window.ScreenHeight();
      // Pull a window that sticks out past the right or bottom edge (or lies
      // on a second screen there) back, then past the left or top edge.
      if (screenWidth < left + width) left = screenWidth - width;
      if (screenHeight < top + height) top = screenHeight - height;
      if (left < 0) left = 0;
      if (top < 0) top = 0;
      window.SetTop(ToInt(top));
      window.SetLeft(ToInt(left));
      unit = store.ReadInteger(kUnitValue);
    } catch (const std::exception&) {
      // A missing or unreadable value: keep what is set so far.
    }
  } else {
    // First run: centred, halves truncated toward zero, deliberately not
    // clamped (a window larger than the screen starts at a negative edge).
    window.SetTop((window.ScreenHeight() - window.OuterHeight()) / 2);
    window.SetLeft((window.ScreenWidth() - window.OuterWidth()) / 2);
  }

  window.SelectUnitSystem(unit == 1 ? 1 : 0);

  if (opened) {
    try {
      if (store.ReadBool(kStayTopValue)) window.KeepOnTop();
    } catch (const std::exception&) {
      // Missing or unreadable: stay-on-top remains off.
    }
  }
}

}  // namespace vaporin::app
