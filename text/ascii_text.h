// Small helpers for the ASCII parts of names and cells: spaces around a
// field, and letter case in quantity, unit and option names.
#pragma once

#include <string_view>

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

}  // namespace vaporin::text
