#include "rows/quantities.h"

#include <cctype>

#include "engine/pair_code.h"

namespace vaporin::rows {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (std::toupper(ca) != std::toupper(cb)) return false;
  }
  return true;
}

std::string_view TrimSpaces(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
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

std::optional<int> QuantityNamed(std::string_view name) {
  for (std::size_t i = 0; i < kQuantities.size(); ++i) {
    if (SameLetters(name, kQuantities[i].name)) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<int> QuantityOfHeader(std::string_view header) {
  std::string_view name = TrimSpaces(header);
  if (!name.empty() && (name.back() == ']' || name.back() == ')')) {
    const char open = name.back() == ']' ? '[' : '(';
    const std::size_t at = name.rfind(open);
    if (at == std::string_view::npos) return std::nullopt;
    name = TrimSpaces(name.substr(0, at));
  }
  return QuantityNamed(name);
}

EnteredPair FormPair(int indexA, double valueA, int indexB, double valueB) {
  if (indexA > indexB) return FormPair(indexB, valueB, indexA, valueA);
  return {PairCodeOf(indexA, indexB), valueA, valueB};
}

}  // namespace vaporin::rows
