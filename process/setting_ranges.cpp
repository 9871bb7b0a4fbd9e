/*
 * Tests settings against their ranges and writes the values and bounds that messages quote. Ranges
 * and values stay in the engine's units for the test; ShownIn converts them just before they
 * become text, so a range and the value outside it appear in the same unit. OutsideText joins the
 * two into the message a failed Holds leads to.
 */
#include "process/setting_ranges.h"

#include "process/figure_units.h"
#include "text/message_catalog.h"
#include "text/number_format.h"

namespace vaporin::process {
namespace {

// A bound as people write it: "0", "1", "−100,000", "0.1".
std::string BoundText(double value, int decimals) {
  std::string text = text::GroupThousands(text::FormatTrimmed(value, decimals, "."));
  // Only bounds get the typographic minus and grouped thousands; ShownNumber keeps the plain "-"
  // and ungrouped digits.
  if (!text.empty() && text.front() == '-') text.replace(0, 1, "−");
  return text;
}

// A setting's value, decimals and unit as `units` shows what it measures.
struct Shown {
  double value;
  int decimals;
  std::string_view unit;
};
Shown ShownIn(const SettingRange& range, double value, text::UnitSystem units) {
  if (units != text::UnitSystem::kIP) return {value, range.decimals, range.unit};
  switch (range.measure) {
    case Measure::kPower:
      return {PowerIn(units, value), PowerDecimalsIn(units), PowerUnitIn(units)};
    case Measure::kMassFlow:
      return {MassFlowIn(units, value), FlowDecimalsIn(units), MassFlowUnitIn(units)};
    case Measure::kVolumeFlow:
      return {VolumeFlowIn(units, value), VolumeFlowDecimalsIn(units), VolumeFlowUnitIn(units)};
    case Measure::kTemperature: {
      const text::ShownUnit& unit = text::UnitIn(units, kDB);
      return {text::InchPoundValue(kDB, value), unit.decimals, unit.plain};
    }
    // A range without a measure keeps its own numbers and unit even in inch-pound, which suits
    // shares and bounds already written in lb/h or cfm.
    case Measure::kNone:
      break;
  }
  return {value, range.decimals, range.unit};
}

}  // namespace

bool Holds(const SettingRange& range, double value) {
  // NaN fails both comparisons and so lies outside every range. With minIncluded false, 0 is
  // refused by kFractionRange while 1 is taken.
  return (range.minIncluded ? value >= range.min : value > range.min) && value <= range.max;
}

std::string RangeText(const SettingRange& range, text::UnitSystem units) {
  const Shown min = ShownIn(range, range.min, units);
  const Shown max = ShownIn(range, range.max, units);
  // Both bounds share one measure and therefore one unit, so the unit of the lower bound serves
  // for the pair.
  const std::string unit = min.unit.empty() ? std::string() : " " + std::string(min.unit);
  const std::string lo = BoundText(min.value, min.decimals);
  const std::string hi = BoundText(max.value, max.decimals);
  if (!range.minIncluded) return lo + " < f ≤ " + hi + unit;
  return lo + " … " + hi + unit;
}

std::string ShownNumber(double value, int decimals, std::string_view unit) {
  std::string text = text::FormatFixed(value, decimals, ".");
  if (!unit.empty()) text += " " + std::string(unit);
  return text;
}

std::string QuantityText(const MoistAirState& s, double value, int quantity,
                         text::UnitSystem units) {
  const text::ShownUnit& unit = text::UnitIn(units, quantity);
  return ShownNumber(text::ShownValue(s, units, quantity, value), unit.decimals, unit.plain);
}

std::string SettingText(const SettingRange& range, double value, text::UnitSystem units) {
  const Shown shown = ShownIn(range, value, units);
  return ShownNumber(shown.value, shown.decimals, shown.unit);
}

std::string OutsideText(const SettingRange& range, std::string_view what, double value,
                        text::UnitSystem units) {
  return text::Fill(text::Tr("{1} {2} lies outside {3}"),
                    {what, SettingText(range, value, units), RangeText(range, units)});
}

}  // namespace vaporin::process
