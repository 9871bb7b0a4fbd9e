// The quantities of the calculator in one table: their names, units, shown
// decimals and the rounding those decimals mean. The window, the chart, the
// command line and the verdict on a solve all read it, so that they agree on
// every digit and unit.
//
// The rows follow QuantityIndex (moist_air.h). A new quantity is one more
// enumerator there and one more row here, appended after V; the six rows a
// state record solves for keep their places (kSolvedQuantities).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/moist_air.h"

namespace vaporin {

// How a unit is spelled: plain (ASCII where it can be: "°C", "m3/kg") for
// the command line and files, typeset ("℃", "m³/kg") for the window and
// the chart.
enum class UnitSpelling { kPlain, kTypeset };

struct QuantityInfo {
  QuantityIndex index;
  std::string_view name;          // "DB": the field's and the command line's name
  std::string_view plainUnit;     // "°C", "m3/kg"
  std::string_view typesetUnit;   // "℃", "m³/kg"
  std::string_view siPlainUnit;   // with SI units (H: "kJ/kg"); else plainUnit
  std::string_view siTypesetUnit; // with SI units; else typesetUnit
  int decimals;                   // shown decimals
  double halfUnit;                // half a unit of the last shown decimal
};

// The quantities a solve completes: DB, RH, X, H, WB, V.
inline constexpr int kSolvedQuantities = 6;

inline constexpr std::array<QuantityInfo, kSolvedQuantities> kQuantityTable = {{
    {kDB, "DB", "°C", "℃", "°C", "℃", 2, 0.005},
    {kRH, "RH", "%", "%", "%", "%", 2, 0.005},
    {kX, "X", "kg/kg'", "kg/kg'", "kg/kg'", "kg/kg'", 5, 0.000005},
    {kH, "H", "kcal/kg", "kcal/kg", "kJ/kg", "kJ/kg", 2, 0.005},
    {kWB, "WB", "°C", "℃", "°C", "℃", 2, 0.005},
    {kV, "V", "m3/kg", "m³/kg", "m3/kg", "m³/kg", 4, 0.00005},
}};

constexpr const QuantityInfo& Quantity(int index) {
  return kQuantityTable[static_cast<std::size_t>(index)];
}

// The unit of quantity `index` in `spelling`; `si` for the SI unit system.
constexpr std::string_view UnitOf(int index, UnitSpelling spelling, bool si) {
  const QuantityInfo& q = Quantity(index);
  if (spelling == UnitSpelling::kPlain) return si ? q.siPlainUnit : q.plainUnit;
  return si ? q.siTypesetUnit : q.typesetUnit;
}

// The figures of an air-handling process, shown beside the states'
// quantities: their plain units and shown decimals.
struct FigureInfo {
  std::string_view plainUnit;
  int decimals;
};
inline constexpr FigureInfo kPowerFigure = {"kW", 3};           // loads, heating > 0
inline constexpr FigureInfo kHeatFlowFigure = {"kcal/h", 1};    // a load in kcal/h
inline constexpr FigureInfo kFlowFigure = {"kg/h", 1};          // dry air; m3/h likewise
inline constexpr FigureInfo kVolumeFlowFigure = {"m3/h", 1};
inline constexpr FigureInfo kWaterFigure = {"kg/h", 3};         // water added or removed
inline constexpr FigureInfo kRatioFigure = {"", 3};             // SHR, fractions, factors

// `value` as its shown text reads, counted in units of its last shown
// decimal: the correctly rounded 18-significant-digit decimal, rounded half
// away from zero to `decimals` (the rule of text::FormatFixed), so that
// 100.00499999999999545 counts 10000 hundredths as "100.00" does. Saturates
// at the int64 range; 0 for a NaN.
std::int64_t ShownUnits(double value, int decimals);

}  // namespace vaporin
