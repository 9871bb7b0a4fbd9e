// What a table or a state gives besides the six: the dew point as an entry,
// and the extra outputs (dew point, vapour pressure, degree of saturation,
// density, X in g/kg').
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/moist_air.h"
#include "engine/solved_state.h"
#include "rows/quantities.h"

namespace vaporin::rows {

// The dew point as an entry takes the engine's index 6, after the six:
// FormPair then puts it second, and the engine (SolveEntry) reads the pair
// code 10 i + 6 as the pair of X with quantity i.
using vaporin::kDewPointEntry;

// Name, unit as files spell it, and shown decimals of a quantity beyond the
// six of the engine's quantity table.
struct ExtraQuantityInfo {
  std::string_view name;
  std::string_view unit;
  int decimals;
};
inline constexpr ExtraQuantityInfo kDewPointInfo = {"DP", "°C", 2};

// The entry index of `name` (the six, or DP), letter case ignored.
std::optional<int> EntryQuantityNamed(std::string_view name);
// The same for a column header, as QuantityOfHeader reads it.
std::optional<int> EntryQuantityOfHeader(std::string_view header);
// The name of entry index `index` (0 to 6).
std::string_view EntryName(int index);

// A header split into its name and the unit in brackets or parentheses after
// it, white space trimmed ("P [kPa]" -> "P", "kPa"). False for an opening
// bracket that is missing.
bool SplitHeader(std::string_view header, std::string_view& name, std::string_view& unit);

// The extra outputs, in their order.
enum ExtraQuantity : int { kExtraDP = 0, kExtraPV, kExtraMU, kExtraRHO, kExtraXG };
inline constexpr std::array<ExtraQuantityInfo, 5> kExtraQuantities = {{
    {"DP", "°C", 2},      // dew point, over water
    {"PV", "kPa", 3},     // vapour pressure
    {"MU", "%", 2},       // degree of saturation
    {"RHO", "kg/m3", 4},  // density of the moist air
    {"XG", "g/kg'", 2},   // absolute humidity in g/kg'
}};

// "DP,PV,MU,RHO,XG" in any order and letter case, or "all" (every extra in
// the order above); each name once. Nothing, with the reason in `problem`,
// for an unknown or repeated name.
std::optional<std::vector<int>> ParseExtraList(std::string_view list, std::string& problem);

// The column header of extra `e`: "DP[°C]".
std::string ExtraColumnHeader(int e);
// The same in a unit system ("DP[°F]", "XG[gr/lb]" in IP), and the unit alone.
std::string ExtraColumnHeader(int e, text::UnitSystem system);
std::string_view ExtraUnitOf(int e, text::UnitSystem system);

// Which of the five extras a run asks for, one bit each in the order of
// kExtraQuantities. Each costs its own work (the dew point a search over the
// doubles), so only those asked for are computed.
class ExtraSet {
 public:
  constexpr ExtraSet() = default;
  static constexpr ExtraSet All() { return ExtraSet((1u << kExtraQuantities.size()) - 1); }
  static ExtraSet Of(const std::vector<int>& extras);
  constexpr bool Has(int e) const { return (bits_ >> e & 1u) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }

 private:
  constexpr explicit ExtraSet(unsigned bits) : bits_(bits) {}
  unsigned bits_ = 0;
};

// The extras of `wanted` of a solved state, in the order of
// kExtraQuantities; those not wanted are 0.
std::array<double, 5> ExtraValuesOf(const MoistAirState& s, ExtraSet wanted = ExtraSet::All());

}  // namespace vaporin::rows
