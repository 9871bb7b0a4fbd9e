// The six quantities by name, their units and shown decimals (the engine's
// quantity table), and the pair code two of them form, as the window forms it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/quantity_table.h"
#include "rows/column_units.h"
#include "text/unit_systems.h"

namespace vaporin::rows {

// In quantity index order: DB, RH, X, H, WB, V.
inline constexpr const auto& kQuantities = kQuantityTable;

// The unit of quantity `index` as files spell it; H in kJ/kg with SI units.
std::string_view UnitOf(int index, bool si);

// The column header of a result: the name with its unit in brackets, "DB[°C]".
std::string ColumnHeader(int index, bool si);

// The same in a unit system: "DB[°F]", "H[Btu/lb]" in IP.
std::string_view UnitOf(int index, text::UnitSystem system);
std::string ColumnHeader(int index, text::UnitSystem system);
// A result column's header: "DP" and "°F" make "DP[°F]".
std::string HeaderWithUnit(std::string_view name, std::string_view unit);

// The quantity index of `name`, letter case ignored ("db", "Wb").
std::optional<int> QuantityNamed(std::string_view name);

// What a column header names: a quantity by its name or a name people use
// for it ("Temperature", "Tdb", "T", "Humidity", "rh_pct", a numbered
// channel "Temp_1"; letter case, spaces, "_", "-" and "." ignored), or the
// dew point (6: "DP", "Dew point", "Dewpoint"), and the unit it gives, in brackets or
// parentheses ("DB[°C]", " rh (%) ", "Temperature (°F)"), or as a last word
// after "_" or a space ("rh_pct", "temp_F"), or a "%" at its end ("RH%").
struct HeaderName {
  std::optional<int> quantity;
  std::string unit;  // as written ("°F", "%"); empty when none is given
};
HeaderName ReadHeaderName(std::string_view header);

// ReadHeaderName's quantity when it is one of the six.
std::optional<int> QuantityOfHeader(std::string_view header);

// Two entered quantities in any order, as the engine takes them: the pair
// code (PairCodeOf) of the lower index and the higher, and their values in
// that order. The indices must differ.
// Each value is in its unit; kRunDefault is the calculator's own.
struct EnteredPair {
  std::int32_t code;
  double first;
  double second;
  Unit firstUnit = Unit::kRunDefault;
  Unit secondUnit = Unit::kRunDefault;
};
EnteredPair FormPair(int indexA, double valueA, int indexB, double valueB);
EnteredPair FormPair(int indexA, double valueA, Unit unitA, int indexB, double valueB, Unit unitB);

}  // namespace vaporin::rows
