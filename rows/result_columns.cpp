#include "rows/result_columns.h"

#include <optional>
#include <string_view>

#include "rows/extra_quantities.h"
#include "rows/quantities.h"
#include "text/ascii_text.h"

namespace vaporin::rows {
namespace {

std::string Key(std::string_view name) {
  std::string key(text::TrimSpaces(name));
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

constexpr text::UnitSystem kSystems[] = {text::UnitSystem::kConventional, text::UnitSystem::kSI,
                                         text::UnitSystem::kIP};

std::vector<std::string> Plain(text::UnitSystem system, const std::vector<int>& extras) {
  std::vector<std::string> names;
  for (int q = 0; q < 6; ++q) names.push_back(ColumnHeader(q, system));
  for (const int e : extras) names.push_back(ExtraColumnHeader(e, system));
  names.push_back("status");
  return names;
}

// "" or "_<digits>": the suffixes ResultColumnNames gives.
bool IsSuffix(std::string_view suffix) {
  return suffix.empty() || (suffix.size() >= 2 && suffix[0] == '_' &&
                            suffix.find_first_not_of("0123456789", 1) == std::string_view::npos);
}

}  // namespace

std::vector<std::string> ResultColumnNames(const std::vector<std::string>& header,
                                           text::UnitSystem system,
                                           const std::vector<int>& extras) {
  std::vector<std::string> taken;
  taken.reserve(header.size());
  for (const std::string& name : header) taken.push_back(Key(name));
  const auto clashes = [&](const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      for (const std::string& t : taken) {
        if (Key(name) == t) return true;
      }
    }
    return false;
  };
  std::vector<std::string> names = Plain(system, extras);
  for (int n = 2; clashes(names); ++n) {
    names = Plain(system, extras);
    for (std::string& name : names) name += "_" + std::to_string(n);
  }
  return names;
}

std::vector<bool> EarlierResultColumns(const std::vector<std::string>& header) {
  std::vector<bool> earlier(header.size(), false);
  for (std::size_t k = 0; k + 7 <= header.size(); ++k) {
    // The suffix, from the first column: DB's name and unit, then "" or "_n";
    // the unit system from the six (conventional and SI differ in H only).
    const std::string first = Key(header[k]);
    std::optional<text::UnitSystem> found;
    std::string suffix;
    for (const text::UnitSystem system : kSystems) {
      if (found) break;
      const std::string db = Key(ColumnHeader(0, system));
      if (!first.starts_with(db) || !IsSuffix(std::string_view(first).substr(db.size()))) continue;
      suffix = first.substr(db.size());
      bool six = true;
      for (int q = 1; q < 6 && six; ++q) {
        six = Key(header[k + static_cast<std::size_t>(q)]) == Key(ColumnHeader(q, system)) + suffix;
      }
      if (six) found = system;
    }
    if (!found) continue;
    std::size_t end = k + 6;
    const auto isExtra = [&](const std::string& name) {
      for (int e = 0; e < static_cast<int>(kExtraQuantities.size()); ++e) {
        if (name == Key(ExtraColumnHeader(e, *found)) + suffix) return true;
      }
      return false;
    };
    while (end < header.size() && isExtra(Key(header[end]))) ++end;
    if (end == header.size() || Key(header[end]) != "status" + suffix) continue;
    for (std::size_t j = k; j <= end; ++j) earlier[j] = true;
    k = end;
  }
  return earlier;
}

}  // namespace vaporin::rows
