#include "rows/result_columns.h"

#include <string_view>

#include "rows/quantities.h"

namespace vaporin::rows {
namespace {

std::string Key(std::string_view name) {
  while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
  std::string key(name);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

std::array<std::string, 7> Plain(bool si) {
  std::array<std::string, 7> names;
  for (int q = 0; q < 6; ++q) names[static_cast<std::size_t>(q)] = ColumnHeader(q, si);
  names[6] = "status";
  return names;
}

}  // namespace

std::array<std::string, 7> ResultColumnNames(const std::vector<std::string>& header, bool si) {
  std::vector<std::string> taken;
  taken.reserve(header.size());
  for (const std::string& name : header) taken.push_back(Key(name));
  const auto clashes = [&](const std::array<std::string, 7>& names) {
    for (const std::string& name : names) {
      for (const std::string& t : taken) {
        if (Key(name) == t) return true;
      }
    }
    return false;
  };
  std::array<std::string, 7> names = Plain(si);
  for (int n = 2; clashes(names); ++n) {
    names = Plain(si);
    for (std::string& name : names) name += "_" + std::to_string(n);
  }
  return names;
}

std::vector<bool> EarlierResultColumns(const std::vector<std::string>& header) {
  std::vector<bool> earlier(header.size(), false);
  for (std::size_t k = 0; k + 7 <= header.size(); ++k) {
    // The suffix, from the status column: "status" or "status_<n>".
    const std::string status = Key(header[k + 6]);
    if (!status.starts_with("status")) continue;
    const std::string suffix = status.substr(6);
    if (!suffix.empty() && (suffix.size() < 2 || suffix[0] != '_' ||
                            suffix.find_first_not_of("0123456789", 1) != std::string::npos))
      continue;
    bool block = true;
    for (int q = 0; q < 6 && block; ++q) {
      const std::string name = Key(header[k + static_cast<std::size_t>(q)]);
      block = name == Key(ColumnHeader(q, false)) + suffix ||
              name == Key(ColumnHeader(q, true)) + suffix;
    }
    if (!block) continue;
    for (std::size_t j = k; j < k + 7; ++j) earlier[j] = true;
    k += 6;
  }
  return earlier;
}

}  // namespace vaporin::rows
