#include "cli/value_text.h"

#include <charconv>
#include <cmath>

#include "text/number_format.h"

namespace vaporin::cli {

std::string ValueText(double value, int decimals, Digits digits, std::string_view separator) {
  if (digits == Digits::kDisplay || !std::isfinite(value)) {
    return text::FormatFixed(value, decimals, separator);
  }
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text;
  for (const char* p = buffer; ec == std::errc() && p != end; ++p) {
    if (*p == '.') {
      text += separator;
    } else {
      text += *p;
    }
  }
  return text;
}

}  // namespace vaporin::cli
