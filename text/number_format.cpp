#include "text/number_format.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace vaporin::text {
namespace {

// Adds one unit in the last place to a run of decimal digits; returns true
// when the carry ran out of the front (all nines), the digits then being all
// zeros.
bool IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it == '9') {
      *it = '0';
    } else {
      ++*it;
      return false;
    }
  }
  return true;
}

// The value's correctly rounded 18-significant-digit decimal: its digits and
// the decimal exponent of the first digit.
struct Decimal18 {
  std::string digits;
  int exponent = 0;
};

Decimal18 ToDecimal18(double magnitude) {
  char buffer[64];
  auto [ptr, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
  // The buffer is large enough for any double; "d.ddddddddddddddddde+XXX".
  const std::string_view text(buffer, ec == std::errc() ? ptr - buffer : 0);
  Decimal18 result;
  const std::size_t e = text.find('e');
  for (std::size_t k = 0; k < e; ++k) {
    if (text[k] != '.') result.digits.push_back(text[k]);
  }
  const std::string_view exponent = text.substr(e + 1);
  // from_chars takes no "+".
  const std::size_t start = exponent.front() == '+' ? 1 : 0;
  std::from_chars(exponent.data() + start, exponent.data() + exponent.size(), result.exponent);
  return result;
}

// Magnitudes from 1e18 up: at most 15 significant digits, halves away from
// zero, trailing zeros dropped, "E" and the exponent without "+" or leading
// zeros ("1.5E20").
std::string FormatGeneral(double value, std::string_view separator) {
  const Decimal18 decimal = ToDecimal18(std::fabs(value));
  std::string digits = decimal.digits.substr(0, 15);
  int exponent = decimal.exponent;
  if (decimal.digits[15] >= '5' && IncrementDigits(digits)) {
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    ++exponent;
  }
  const std::size_t last = digits.find_last_not_of('0');
  digits.resize(last == std::string::npos ? 1 : last + 1);

  std::string text;
  if (value < 0) text += '-';
  text += digits[0];
  if (digits.size() > 1) {
    text += separator;
    text.append(digits, 1, std::string::npos);
  }
  text += 'E';
  text += std::to_string(exponent);
  return text;
}

}  // namespace

std::string FormatFixed(double value, int decimals, std::string_view decimalSeparator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (std::fabs(value) >= 1e18) return FormatGeneral(value, decimalSeparator);
  if (decimals < 0) decimals = 0;

  const Decimal18 decimal = ToDecimal18(std::fabs(value));
  // value = 0.d1d2...d18 x 10^(exponent + 1); keeping `kept` digits leaves
  // exactly `decimals` of them after the point.
  const long long kept = static_cast<long long>(decimal.exponent) + 1 + decimals;
  const long long total = static_cast<long long>(decimal.digits.size());

  // The shown value as an integer count of units of 10^-decimals.
  std::string units;
  if (kept >= total) {
    units = decimal.digits;
    units.append(static_cast<std::size_t>(kept - total), '0');
  } else if (kept >= 0) {
    units = decimal.digits.substr(0, static_cast<std::size_t>(kept));
    if (decimal.digits[static_cast<std::size_t>(kept)] >= '5' && IncrementDigits(units)) {
      units.insert(units.begin(), '1');
    }
  }
  // kept < 0: even the first digit lies beyond the first dropped place, which
  // is a zero; the value rounds to zero.

  const std::size_t first = units.find_first_not_of('0');
  const bool isZero = first == std::string::npos;
  units.erase(0, isZero ? units.size() : first);
  const std::size_t width = static_cast<std::size_t>(decimals) + 1;
  if (units.size() < width) units.insert(0, width - units.size(), '0');

  std::string text;
  text.reserve(units.size() + decimalSeparator.size() + 1);
  if (value < 0 && !isZero) text += '-';
  const std::size_t integerDigits = units.size() - static_cast<std::size_t>(decimals);
  text.append(units, 0, integerDigits);
  if (decimals > 0) {
    text += decimalSeparator;
    text.append(units, integerDigits, std::string::npos);
  }
  return text;
}

}  // namespace vaporin::text
