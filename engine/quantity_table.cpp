#include "engine/quantity_table.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vaporin {

static_assert(kQuantityTable[kDB].index == kDB && kQuantityTable[kRH].index == kRH &&
                  kQuantityTable[kX].index == kX && kQuantityTable[kH].index == kH &&
                  kQuantityTable[kWB].index == kWB && kQuantityTable[kV].index == kV,
              "the table's rows follow QuantityIndex");

std::int64_t ShownUnits(double value, int decimals) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  if (std::isnan(value)) return 0;
  const double magnitude = std::fabs(value);
  // Past 1e18 units the count cannot be held; such a value is beyond every
  // limit the verdict compares with.
  if (!(magnitude < 1e18 / std::pow(10.0, decimals))) return value < 0 ? -kMax : kMax;
  char buffer[64];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
  if (ec != std::errc()) return 0;
  // "d.ddddddddddddddddde±XX": 18 digits, the first at 10^exponent.
  std::int64_t digits = 0;
  const char* p = buffer;
  for (; p != end && *p != 'e'; ++p)
    if (*p != '.') digits = digits * 10 + (*p - '0');
  int exponent = 0;
  if (p != end) {
    ++p;
    if (p != end && *p == '+') ++p;
    std::from_chars(p, end, exponent);
  }
  // digits * 10^(exponent - 17) in units of 10^-decimals: shift by
  // exponent - 17 + decimals places, rounding a dropped part half up.
  const int shift = exponent - 17 + decimals;
  std::int64_t units = digits;
  if (shift >= 0) {
    for (int k = 0; k < shift; ++k) units *= 10;
  } else if (shift < -18) {
    units = 0;
  } else {
    std::int64_t divisor = 1;
    for (int k = 0; k < -shift; ++k) divisor *= 10;
    units = digits / divisor;
    if ((digits % divisor) * 2 >= divisor) ++units;
  }
  return value < 0 ? -units : units;
}

}  // namespace vaporin
