#include "app/settings_restore.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "app/pressure_setting.h"
#include "app/settings_key.h"

namespace vaporin::app {
namespace {

// Stored values are arbitrary 32-bit integers, so the edge sums are formed in
// 64 bits; a result beyond the 32-bit range is pinned to it.
int ToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

StoredSettings LoadSettings(platform::SettingsStore& store) {
  StoredSettings stored;
  stored.found = store.OpenKey(kSettingsKey, false);
  if (!stored.found) {
    return stored;
  }
  try {
    StoredPlace place;
    place.top = store.ReadInteger(kTopValue);
    place.left = store.ReadInteger(kLeftValue);
    place.width = store.ReadInteger(kWidthValue);
    place.height = store.ReadInteger(kHeightValue);
    stored.place = place;
    stored.unitIndex = store.ReadInteger(kUnitValue);
  } catch (const std::exception&) {
    // A missing or unreadable value: keep what was read so far.
  }
  try {
    stored.stayTop = store.ReadBool(kStayTopValue);
  } catch (const std::exception&) {
    // Missing or unreadable: stay-on-top remains off.
  }
  std::optional<std::int32_t> pascals;
  try {
    pascals = store.ReadInteger(kPressureValue);
  } catch (const std::exception&) {
    // Missing or unreadable: 760 mmHg.
  }
  if (!pascals) return stored;
  const auto read = [&store](const char* name) -> std::optional<std::int32_t> {
    try {
      return store.ReadInteger(name);
    } catch (const std::exception&) {
      return std::nullopt;  // an older file: the pascals alone
    }
  };
  const std::optional<std::int32_t> digits = read(kPressureDigitsValue);
  const std::optional<std::int32_t> decimals = read(kPressureDecimalsValue);
  const std::optional<std::int32_t> unit = read(kPressureUnitValue);
  stored.pressure = EntryOfStored(*pascals, digits, decimals, unit);
  return stored;
}

void ApplySettings(const StoredSettings& stored, RestoreTarget& window) {
  if (!stored.found) {
    // First run: centred, halves truncated toward zero, deliberately not
    // clamped (a window larger than the screen starts at a negative edge).
    window.SetTop((window.ScreenHeight() - window.OuterHeight()) / 2);
    window.SetLeft((window.ScreenWidth() - window.OuterWidth()) / 2);
  } else if (stored.place) {
    std::int64_t top = stored.place->top;
    std::int64_t left = stored.place->left;
    // The stored size keeps the window on the screen; one smaller than the
    // window (zero or negative from a damaged file) would let it slip off, so
    // the window's own size stands in for it.
    const std::int64_t width = std::max<std::int64_t>(stored.place->width, window.OuterWidth());
    const std::int64_t height = std::max<std::int64_t>(stored.place->height, window.OuterHeight());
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
  }

  window.SelectUnitSystem(stored.unitIndex == 1 || stored.unitIndex == 2 ? stored.unitIndex : 0);

  if (stored.stayTop) window.KeepOnTop();

  if (stored.pressure) window.SetTotalPressure(*stored.pressure);
}

}  // namespace vaporin::app
