#include "process/setting_ranges.h"

#include "text/message_catalog.h"
#include "text/number_format.h"

namespace vaporin::process {
namespace {

// A bound as people write it: "0", "1", "−100,000", "0.1".
std::string BoundText(double value, int decimals) {
  std::string text = text::GroupThousands(text::FormatTrimmed(value, decimals, "."));
  if (!text.empty() && text.front() == '-') text.replace(0, 1, "−");
  return text;
}

}  // namespace

bool Holds(const SettingRange& range, double value) {
  return (range.minIncluded ? value >= range.min : value > range.min) && value <= range.max;
}

std::string RangeText(const SettingRange& range) {
  const std::string unit = range.unit.empty() ? std::string() : " " + std::string(range.unit);
  const std::string lo = BoundText(range.min, range.decimals);
  const std::string hi = BoundText(range.max, range.decimals);
  if (!range.minIncluded) return lo + " < f ≤ " + hi + unit;
  return lo + " … " + hi + unit;
}

std::string ShownNumber(double value, int decimals, std::string_view unit) {
  std::string text = text::FormatFixed(value, decimals, ".");
  if (!unit.empty()) text += " " + std::string(unit);
  return text;
}

std::string QuantityText(double value, int quantity) {
  return ShownNumber(value, Quantity(quantity).decimals,
                     UnitOf(quantity, UnitSpelling::kPlain, false));
}

std::string QuantityText(double value, int quantity, text::UnitSystem units) {
  if (units != text::UnitSystem::kIP) return QuantityText(value, quantity);
  const text::ShownUnit& unit = text::UnitIn(units, quantity);
  return ShownNumber(text::InchPoundValue(quantity, value), unit.decimals, unit.plain);
}

std::string OutsideText(const SettingRange& range, std::string_view what, double value) {
  return text::Fill(text::Tr("{1} {2} lies outside {3}"),
                    {what, ShownNumber(value, range.decimals, range.unit), RangeText(range)});
}

}  // namespace vaporin::process
