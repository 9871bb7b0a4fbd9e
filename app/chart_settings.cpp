#include "app/chart_settings.h"

#include <exception>

#include "app/settings_key.h"

namespace vaporin::app {
namespace {
// Smaller than this a stored size is no size the window was ever given.
constexpr int kSmallestSide = 100;  // px
}  // namespace

ChartSettings ReadChartSettings(platform::SettingsStore& store) {
  ChartSettings settings;
  // OpenKey never throws: a missing key is a false return.
  if (!store.OpenKey(kSettingsKey, false)) return settings;
  try {
    const int top = store.ReadInteger(kChartTopValue);
    const int left = store.ReadInteger(kChartLeftValue);
    const int width = store.ReadInteger(kChartWidthValue);
    const int height = store.ReadInteger(kChartHeightValue);
    if (width >= kSmallestSide && height >= kSmallestSide)
      settings.geometry = QRect(left, top, width, height);
  } catch (const std::exception&) {
    // Not stored (a file from before the chart) or unreadable: no geometry.
  }
  try {
    settings.open = store.ReadBool(kChartOpenValue);
  } catch (const std::exception&) {
    // Missing or unreadable: the chart stays closed.
  }
  return settings;
}

void WriteChartSettings(platform::SettingsStore& store, const ChartSettings& settings) {
  store.OpenKey(kSettingsKey, true);
  if (settings.geometry) {
    store.WriteInteger(kChartTopValue, settings.geometry->top());
    store.WriteInteger(kChartLeftValue, settings.geometry->left());
    store.WriteInteger(kChartWidthValue, settings.geometry->width());
    store.WriteInteger(kChartHeightValue, settings.geometry->height());
  }
  store.WriteBool(kChartOpenValue, settings.open);
  store.Close();
}

}  // namespace vaporin::app
