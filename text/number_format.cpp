#include "text/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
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

// `units` units of 10^-decimals as text: at least one digit before the
// separator, no sign on zero.
std::string FixedFromUnits(std::uint64_t units, bool negative, int decimals,
                           std::string_view separator) {
  // Written backwards from the last digit; 20 digits, a sign and 18 zeros
  // of padding at most.
  char buffer[48];
  char* const end = buffer + sizeof buffer;
  char* p = end;
  const bool zero = units == 0;
  int written = 0;
  do {
    *--p = static_cast<char>('0' + units % 10);
    units /= 10;
    ++written;
  } while (units != 0);
  while (written < decimals + 1) *--p = '0', ++written;
  if (negative && !zero) *--p = '-';
  const std::size_t integerPart = static_cast<std::size_t>(end - p) - static_cast<std::size_t>(decimals);
  std::string text;
  text.reserve(static_cast<std::size_t>(end - p) + separator.size());
  text.append(p, integerPart);
  if (decimals > 0) {
    text.append(separator);
    text.append(p + integerPart, static_cast<std::size_t>(decimals));
  }
  return text;
}

}  // namespace

std::string FormatFixed(double value, int decimals, std::string_view decimalSeparator) {
  // |value| x 10^decimals in extended precision: 10^decimals is exact there
  // (5^18 < 2^64) and the product carries a relative error below 2^-64. The
  // nearest integer to it is the shown value unless the product lies near a
  // half, where that error, or the rounding to 18 significant digits first
  // (a relative step of up to 5e-18), could decide the direction: there, and
  // for products too large to hold, the exact path decides.
  static constexpr long double kPowers[] = {1e0L, 1e1L, 1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                            1e7L, 1e8L, 1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                            1e14L, 1e15L, 1e16L, 1e17L, 1e18L};
  if (decimals >= 0 && decimals <= 18 && std::isfinite(value)) {
    const long double scaled = std::fabs(static_cast<long double>(value)) * kPowers[decimals];
    if (scaled < 1e17L) {
      const auto whole = static_cast<std::uint64_t>(scaled);
      const long double fraction = scaled - static_cast<long double>(whole);
      // The product's own error and the 18-digit step, with a wide margin.
      const long double doubt = scaled * 1e-17L + 1e-18L;
      if (std::fabs(fraction - 0.5L) > doubt) {
        return FixedFromUnits(whole + (fraction > 0.5L ? 1 : 0), value < 0, decimals,
                              decimalSeparator);
      }
    }
  }
  return FormatFixedExact(value, decimals, decimalSeparator);
}

std::string FormatFixedExact(double value, int decimals, std::string_view decimalSeparator) {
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

std::string FormatTrimmed(double value, int decimals, std::string_view decimalSeparator) {
  std::string text = FormatFixed(value, decimals, decimalSeparator);
  // Only a number with decimals has zeros to drop: not "100", "1E20", "INF".
  if (decimals <= 0 || text.find_first_of("EN") != std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.ends_with(decimalSeparator)) text.resize(text.size() - decimalSeparator.size());
  return text;
}

std::string GroupThousands(std::string number) {
  const std::size_t first = number.find_first_of("0123456789");
  if (first == std::string::npos) return number;
  std::size_t end = first;
  while (end < number.size() && number[end] >= '0' && number[end] <= '9') ++end;
  // Built anew rather than by insertions, a comma before every third digit
  // from the end of the run.
  std::string grouped(number, 0, first);
  for (std::size_t k = first; k < end; ++k) {
    if (k > first && (end - k) % 3 == 0) grouped += ',';
    grouped += number[k];
  }
  grouped.append(number, end, std::string::npos);
  return grouped;
}

}  // namespace vaporin::text
