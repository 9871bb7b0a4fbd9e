// Small helpers for the ASCII parts of names and cells: spaces around a
// field, and letter case in quantity, unit and option names.
#pragma once

#include <string_view>
#include <vector>

namespace vaporin::text {

inline bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

// `s` without the spaces and tabs at either end.
inline std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && IsSpaceOrTab(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpaceOrTab(s.back())) s.remove_suffix(1);
  return s;
}

inline char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether `a` and `b` are the same text but for the case of ASCII letters.
// engine/total_pressure.cpp keeps a copy for the pressure units' names: the
// engine may not include text/, which sits above it.
inline bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

// The pieces of `s` between the separators: "a,b" is {"a", "b"}, "a,,b"
// {"a", "", "b"}; an empty `s` has none, and a separator at the end starts no
// piece ("a\n" is {"a"}).
inline std::vector<std::string_view> SplitOn(std::string_view s, char separator) {
  std::vector<std::string_view> pieces;
  while (!s.empty()) {
    const std::size_t end = s.find(separator);
    pieces.push_back(s.substr(0, end));
    if (end == std::string_view::npos) break;
    s.remove_prefix(end + 1);
  }
  return pieces;
}

}  // namespace vaporin::text
