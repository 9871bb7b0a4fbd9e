// The six quantities by name, their units and shown decimals, and the pair
// code two of them form, as the window forms it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vaporin::rows {

struct QuantityInfo {
  std::string_view name;  // as the window's fields are named
  std::string_view unit;  // H: the conventional unit, kcal/kg
  int decimals;           // as the window shows it
};

// In quantity index order: DB, RH, X, H, WB, V.
inline constexpr std::array<QuantityInfo, 6> kQuantities = {{
    {"DB", "°C", 2},
    {"RH", "%", 2},
    {"X", "kg/kg'", 5},
    {"H", "kcal/kg", 2},
    {"WB", "°C", 2},
    {"V", "m3/kg", 4},
}};

// The unit of quantity `index`; H in kJ/kg with SI units.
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
