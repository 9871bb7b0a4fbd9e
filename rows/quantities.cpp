#include "rows/quantities.h"

#include "engine/moist_air.h"
#include "engine/pair_code.h"
#include "text/ascii_text.h"

namespace vaporin::rows {
namespace {

using text::SameLetters;
using text::TrimSpaces;

// Letter case, spaces and the joining marks "_", "-", "." dropped.
std::string Folded(std::string_view name) {
  std::string folded;
  for (const char c : name) {
    if (c == ' ' || c == '\t' || c == '_' || c == '-' || c == '.') continue;
    folded.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return folded;
}

// The dew point's entry index (kDewPointEntry of extra_quantities.h): an
// entry, not one of the six results.
constexpr int kDewPointAlias = 6;

// The names people give the six quantities' columns and the dew point's,
// folded.
std::optional<int> AliasOf(std::string_view folded) {
  static constexpr struct {
    std::string_view name;
    int quantity;
  } kAliases[] = {
      {"db", kDB},
      {"t", kDB},
      {"temp", kDB},
      {"temperature", kDB},
      {"tdb", kDB},
      {"drybulb", kDB},
      {"drybulbtemperature", kDB},
      {"airtemperature", kDB},
      {"airtemp", kDB},
      {"rh", kRH},
      {"humidity", kRH},
      {"relativehumidity", kRH},
      {"hum", kRH},
      {"x", kX},
      {"w", kX},
      {"humidityratio", kX},
      {"absolutehumidity", kX},
      {"mixingratio", kX},
      {"moisturecontent", kX},
      {"h", kH},
      {"enthalpy", kH},
      {"specificenthalpy", kH},
      {"wb", kWB},
      {"twb", kWB},
      {"wetbulb", kWB},
      {"wetbulbtemperature", kWB},
      {"v", kV},
      {"specificvolume", kV},
      {"dp", kDewPointAlias},
      {"dewpoint", kDewPointAlias},
      {"dewpointtemperature", kDewPointAlias},
      {"tdp", kDewPointAlias},
      {"tdew", kDewPointAlias},
  };
  for (const auto& a : kAliases) {
    if (a.name == folded) return a.quantity;
  }
  // A logger's numbered channels: "Temp_1", "RH 2", "T3".
  const std::size_t digits = folded.find_last_not_of("0123456789");
  if (digits != std::string_view::npos && digits + 1 < folded.size()) {
    const std::string_view base = folded.substr(0, digits + 1);
    for (const auto& a : kAliases) {
      if (a.name == base) return a.quantity;
    }
  }
  return std::nullopt;
}

}  // namespace

std::string_view UnitOf(int index, bool si) {
  return vaporin::UnitOf(index, UnitSpelling::kPlain, si);
}

std::string ColumnHeader(int index, bool si) {
  std::string header(kQuantities[index].name);
  header += '[';
  header += UnitOf(index, si);
  header += ']';
  return header;
}

std::string_view UnitOf(int index, text::UnitSystem system) {
  return text::UnitIn(system, index).plain;
}

std::string ColumnHeader(int index, text::UnitSystem system) {
  return HeaderWithUnit(kQuantities[index].name, UnitOf(index, system));
}

std::string HeaderWithUnit(std::string_view name, std::string_view unit) {
  std::string header(name);
  header += '[';
  header += unit;
  header += ']';
  return header;
}

std::optional<int> QuantityNamed(std::string_view name) {
  for (std::size_t i = 0; i < kQuantities.size(); ++i) {
    if (SameLetters(name, kQuantities[i].name)) return static_cast<int>(i);
  }
  return std::nullopt;
}

HeaderName ReadHeaderName(std::string_view header) {
  HeaderName read;
  std::string_view name = TrimSpaces(header);
  if (!name.empty() && (name.back() == ']' || name.back() == ')')) {
    const char open = name.back() == ']' ? '[' : '(';
    const std::size_t at = name.rfind(open);
    if (at == std::string_view::npos) return read;
    read.unit = TrimSpaces(name.substr(at + 1, name.size() - at - 2));
    name = TrimSpaces(name.substr(0, at));
  } else if (!name.empty() && name.back() == '%') {
    read.unit = "%";
    name = TrimSpaces(name.substr(0, name.size() - 1));
  } else if (const std::size_t at = name.find_last_of("_ "); at != std::string_view::npos) {
    // A last word that is a unit: "rh_pct", "Temp C".
    static constexpr struct {
      std::string_view word;
      std::string_view unit;
    } kWords[] = {{"pct", "%"}, {"percent", "%"}, {"c", "°C"},    {"degc", "°C"},
                  {"f", "°F"},  {"degf", "°F"},   {"k", "K"},     {"gkg", "g/kg"},
                  {"kjkg", "kJ/kg"}};
    const std::string word = Folded(name.substr(at + 1));
    for (const auto& w : kWords) {
      if (word == w.word && AliasOf(Folded(name.substr(0, at)))) {
        read.unit = w.unit;
        name = name.substr(0, at);
        break;
      }
    }
  }
  if (name.empty() && !read.unit.empty()) return {};
  read.quantity = AliasOf(Folded(name));
  if (!read.quantity) read.unit.clear();
  return read;
}

std::optional<int> QuantityOfHeader(std::string_view header) {
  const std::optional<int> q = ReadHeaderName(header).quantity;
  if (q && *q >= kDewPointAlias) return std::nullopt;
  return q;
}

EnteredPair FormPair(int indexA, double valueA, int indexB, double valueB) {
  return FormPair(indexA, valueA, Unit::kRunDefault, indexB, valueB, Unit::kRunDefault);
}

EnteredPair FormPair(int indexA, double valueA, Unit unitA, int indexB, double valueB, Unit unitB) {
  if (indexA > indexB) return FormPair(indexB, valueB, unitB, indexA, valueA, unitA);
  return {PairCodeOf(indexA, indexB), valueA, valueB, unitA, unitB};
}

}  // namespace vaporin::rows
