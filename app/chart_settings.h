// The chart window's settings, kept with the calculator's six values as
// optional values of their own: a store without them reads as "never
// opened", and the six keep their meaning.
#pragma once

#include <optional>

#include <QRect>

#include "platform/settings_store.h"

namespace vaporin::app {

inline const char kChartTopValue[] = "ChartTop";
inline const char kChartLeftValue[] = "ChartLeft";
inline const char kChartWidthValue[] = "ChartWidth";
inline const char kChartHeightValue[] = "ChartHeight";
inline const char kChartOpenValue[] = "ChartOpen";

struct ChartSettings {
  // Outer top-left in screen pixels and client size; none when not stored.
  std::optional<QRect> geometry;
  bool open = false;
};

// Reads the chart's values; each part that is missing or unreadable keeps
// its default. Never throws.
ChartSettings ReadChartSettings(platform::SettingsStore& store);

// Opens (creating) the key, writes the chart's values and closes the store.
// Throws platform::SettingsError when they could not be saved.
void WriteChartSettings(platform::SettingsStore& store, const ChartSettings& settings);

}  // namespace vaporin::app
