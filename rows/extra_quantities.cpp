#include "rows/extra_quantities.h"

#include "engine/air_properties.h"
#include "engine/dew_point.h"
#include "engine/total_pressure.h"
#include "text/ascii_text.h"
#include "text/message_catalog.h"

namespace vaporin::rows {
namespace {

using text::SameLetters;
using text::TrimSpaces;

}  // namespace

std::optional<int> EntryQuantityNamed(std::string_view name) {
  if (SameLetters(name, kDewPointInfo.name)) return kDewPointEntry;
  return QuantityNamed(name);
}

bool SplitHeader(std::string_view header, std::string_view& name, std::string_view& unit) {
  name = TrimSpaces(header);
  unit = {};
  if (!name.empty() && (name.back() == ']' || name.back() == ')')) {
    const char open = name.back() == ']' ? '[' : '(';
    const std::size_t at = name.rfind(open);
    if (at == std::string_view::npos) return false;
    unit = TrimSpaces(name.substr(at + 1, name.size() - at - 2));
    name = TrimSpaces(name.substr(0, at));
  }
  return true;
}

std::optional<int> EntryQuantityOfHeader(std::string_view header) {
  return ReadHeaderName(header).quantity;
}

std::string_view EntryName(int index) {
  if (index == kDewPointEntry) return kDewPointInfo.name;
  return kQuantities[static_cast<std::size_t>(index)].name;
}

std::optional<std::vector<int>> ParseExtraList(std::string_view list, std::string& problem) {
  std::vector<int> chosen;
  if (SameLetters(TrimSpaces(list), "all")) {
    for (int e = 0; e < static_cast<int>(kExtraQuantities.size()); ++e) chosen.push_back(e);
    return chosen;
  }
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view name = TrimSpaces(list.substr(0, comma));
    int found = -1;
    for (int e = 0; e < static_cast<int>(kExtraQuantities.size()); ++e) {
      if (SameLetters(name, kExtraQuantities[e].name)) found = e;
    }
    if (found < 0) {
      problem =
          text::Fill(text::Tr("unknown extra \"{1}\"; use DP, PV, MU, RHO, XG or all"), {name});
      return std::nullopt;
    }
    for (int e : chosen) {
      if (e == found) {
        problem =
            text::Fill(text::Tr("{1} given twice in --extra"), {kExtraQuantities[found].name});
        return std::nullopt;
      }
    }
    chosen.push_back(found);
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return chosen;
}

std::string ExtraColumnHeader(int e) {
  std::string header(kExtraQuantities[e].name);
  header += '[';
  header += kExtraQuantities[e].unit;
  header += ']';
  return header;
}

std::string_view ExtraUnitOf(int e, text::UnitSystem system) {
  return text::UnitIn(system, text::kShownDewPoint + e).plain;
}

std::string ExtraColumnHeader(int e, text::UnitSystem system) {
  return HeaderWithUnit(kExtraQuantities[e].name, ExtraUnitOf(e, system));
}

ExtraSet ExtraSet::Of(const std::vector<int>& extras) {
  unsigned bits = 0;
  for (const int e : extras) bits |= 1u << e;
  return ExtraSet(bits);
}

std::array<double, 5> ExtraValuesOf(const MoistAirState& s, ExtraSet wanted) {
  std::array<double, 5> values{};
  if (wanted.Has(kExtraDP)) values[kExtraDP] = DewPointOf(s, s.X);
  if (wanted.Has(kExtraPV)) values[kExtraPV] = KPaOfMmHg(VapourPressureOf(s, s.X));
  if (wanted.Has(kExtraMU)) values[kExtraMU] = DegreeOfSaturationOf(s, s.DB, s.X);
  if (wanted.Has(kExtraRHO)) values[kExtraRHO] = DensityOf(s.V, s.X);
  if (wanted.Has(kExtraXG)) values[kExtraXG] = GramsPerKilogram(s.X);
  return values;
}

}  // namespace vaporin::rows
