#include "number_text.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include <QLocale>

namespace vaporin::platform {

namespace {

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A double has at most 767 significant decimal digits that can matter for
// its rounding; beyond this many, only whether anything non-zero was dropped
// counts.
constexpr std::size_t kMaxSignificantDigits = 800;

// Decimal exponents beyond these bounds are far outside the range of a
// double; they also keep the exponent arithmetic away from int overflow.
constexpr long long kExponentCap = 100'000'000;
constexpr long long kOverflowExponent = 400;
constexpr long long kUnderflowExponent = -400;

// Converts a validated decimal, given as its digits (integer and fraction
// run joined), the count of integer digits and the exponent, to the
// correctly rounded double. nullopt when it is too large for a double.
std::optional<double> ToDouble(bool negative, const std::string& digits,
                               long long integerDigits, long long exponent) {
  const double zero = negative ? -0.0 : 0.0;
  std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) {
    return zero;
  }
  std::size_t last = digits.find_last_not_of('0');
  // value = 0.d1d2d3... x 10^(point), point counted from the first non-zero
  // digit.
  const long long point =
      integerDigits - static_cast<long long>(first) + exponent;
  const long long leadExponent = point - 1;
  if (leadExponent > kOverflowExponent) {
    return std::nullopt;
  }
  if (leadExponent < kUnderflowExponent) {
    return zero;
  }

  std::string significant = digits.substr(first, last - first + 1);
  if (significant.size() > kMaxSignificantDigits) {
    // A sticky non-zero digit stands for the dropped tail, so that the
    // rounding of the kept digits still sees it.
    significant.resize(kMaxSignificantDigits);
    significant.push_back('1');
  }
  std::string normal;
  normal.reserve(significant.size() + 16);
  if (negative) {
    normal.push_back('-');
  }
  normal.push_back(significant[0]);
  if (significant.size() > 1) {
    normal.push_back('.');
    normal.append(significant, 1, std::string::npos);
  }
  normal.push_back('e');
  normal.append(std::to_string(leadExponent));

  double value = 0.0;
  const char* begin = normal.data();
  const char* end = begin + normal.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec == std::errc::result_out_of_range) {
    if (leadExponent > 0) {
      return std::nullopt;
    }
    return zero;
  }
  if (ec != std::errc() || ptr != end || std::isinf(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

QString UserDecimalSeparator() {
  const QString separator = QLocale::system().decimalPoint();
  return separator.isEmpty() ? QStringLiteral(".") : separator;
}

std::optional<double> ReadNumber(const QString& text,
                                 const QString& decimalSeparator) {
  const qsizetype size = text.size();
  qsizetype i = 0;
  while (i < size && text[i] == u' ') {
    ++i;
  }

  bool negative = false;
  if (i < size && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }

  std::string digits;
  long long integerDigits = 0;
  bool mantissa = false;
  while (i < size && IsAsciiDigit(text[i])) {
    digits.push_back(static_cast<char>(text[i].unicode()));
    ++integerDigits;
    mantissa = true;
    ++i;
  }
  if (!decimalSeparator.isEmpty() &&
      QStringView(text).sliced(i).startsWith(decimalSeparator)) {
    i += decimalSeparator.size();
    mantissa = true;
    while (i < size && IsAsciiDigit(text[i])) {
      digits.push_back(static_cast<char>(text[i].unicode()));
      ++i;
    }
  }
  if (!mantissa) {
    return std::nullopt;
  }

  long long exponent = 0;
  if (i < size && (text[i] == u'E' || text[i] == u'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < size && (text[i] == u'+' || text[i] == u'-')) {
      negativeExponent = text[i] == u'-';
      ++i;
    }
    while (i < size && IsAsciiDigit(text[i])) {
      if (exponent < kExponentCap) {
        exponent = exponent * 10 + (text[i].unicode() - u'0');
      }
      ++i;
    }
    if (negativeExponent) {
      exponent = -exponent;
    }
  }

  while (i < size && text[i] == u' ') {
    ++i;
  }
  if (i != size) {
    return std::nullopt;
  }
  return ToDouble(negative, digits, integerDigits, exponent);
}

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
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                 std::chars_format::scientific, 17);
  // The buffer is large enough for any double; "d.ddddddddddddddddde+XXX".
  const std::string text(buffer, ec == std::errc() ? ptr : buffer);
  Decimal18 result;
  const std::size_t e = text.find('e');
  for (std::size_t k = 0; k < e; ++k) {
    if (text[k] != '.') {
      result.digits.push_back(text[k]);
    }
  }
  result.exponent = std::stoi(text.substr(e + 1));
  return result;
}

// Magnitudes from 1e18 up: at most 15 significant digits, halves away from
// zero, trailing zeros dropped, "E" and the exponent without "+" or leading
// zeros ("1.5E20").
QString FormatGeneral(double value, const QString& separator) {
  Decimal18 decimal = ToDecimal18(std::fabs(value));
  std::string digits = decimal.digits.substr(0, 15);
  int exponent = decimal.exponent;
  if (decimal.digits[15] >= '5' && IncrementDigits(digits)) {
    digits.insert(digits.begin(), '1');
    digits.pop_back();
    ++exponent;
  }
  const std::size_t last = digits.find_last_not_of('0');
  digits.resize(last == std::string::npos ? 1 : last + 1);

  QString text;
  if (value < 0) {
    text += u'-';
  }
  text += QChar(digits[0]);
  if (digits.size() > 1) {
    text += separator;
    text += QString::fromLatin1(digits.data() + 1,
                                static_cast<qsizetype>(digits.size() - 1));
  }
  text += u'E';
  text += QString::number(exponent);
  return text;
}

}  // namespace

QString FormatFixed(double value, int decimals,
                    const QString& decimalSeparator) {
  if (std::isnan(value)) {
    return QStringLiteral("NAN");
  }
  if (std::isinf(value)) {
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  }
  if (std::fabs(value) >= 1e18) {
    return FormatGeneral(value, decimalSeparator);
  }
  if (decimals < 0) {
    decimals = 0;
  }

  const Decimal18 decimal = ToDecimal18(std::fabs(value));
  // value = 0.d1d2...d18 x 10^(exponent + 1); keeping `kept` digits leaves
  // exactly `decimals` of them after the point.
  const long long kept =
      static_cast<long long>(decimal.exponent) + 1 + decimals;
  const long long total = static_cast<long long>(decimal.digits.size());

  // The shown value as an integer count of units of 10^-decimals.
  std::string units;
  if (kept >= total) {
    units = decimal.digits;
    units.append(static_cast<std::size_t>(kept - total), '0');
  } else if (kept >= 0) {
    units = decimal.digits.substr(0, static_cast<std::size_t>(kept));
    if (decimal.digits[static_cast<std::size_t>(kept)] >= '5' &&
        IncrementDigits(units)) {
      units.insert(units.begin(), '1');
    }
  }
  // kept < 0: even the first digit lies beyond the first dropped place, which
  // is a zero; the value rounds to zero.

  const std::size_t first = units.find_first_not_of('0');
  const bool isZero = first == std::string::npos;
  units.erase(0, isZero ? units.size() : first);
  const std::size_t width = static_cast<std::size_t>(decimals) + 1;
  if (units.size() < width) {
    units.insert(0, width - units.size(), '0');
  }

  QString text;
  if (value < 0 && !isZero) {
    text += u'-';
  }
  const std::size_t integerDigits = units.size() - decimals;
  text += QString::fromLatin1(units.data(),
                              static_cast<qsizetype>(integerDigits));
  if (decimals > 0) {
    text += decimalSeparator;
    text += QString::fromLatin1(units.data() + integerDigits, decimals);
  }
  return text;
}

}  // namespace vaporin::platform
