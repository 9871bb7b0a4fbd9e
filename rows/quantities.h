// The six quantities by name, their units and shown decimals (the engine's
// quantity table), and the pair code two of them form, as the window forms it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/quantity_table.h"

namespace vaporin::rows {

// In quantity index order: DB, RH, X, H, WB, V.
inline constexpr const auto& kQuantities = kQuantityTable;

// The unit of quantity `index` as files spell it; H in kJ/kg with SI units.
std::string_view UnitOf(int index, bool si);

// The column header of a result: the name with its unit in brackets, "DB[°C]".
std::string ColumnHeader(int index, bool si);

// The quantity index of `name`, letter case ignored ("db", "Wb").
std::optional<int> QuantityNamed(std::string_view name);

// The quantity a column header names: the name, letter case ignored, with
// surrounding white space and one unit suffix in brackets or parentheses
// allowed ("DB[°C]", " rh (%) ").
std::optional<int> QuantityOfHeader(std::string_view header);

// Two entered quantities in any order, as the engine takes them: the pair
// code (PairCodeOf) of the lower index and the higher, and their values in
// that order. The indices must differ.
struct EnteredPair {
  std::int32_t code;
  double first;
  double second;
};
EnteredPair FormPair(int indexA, double valueA, int indexB, double valueB);

}  // namespace vaporin::rows
