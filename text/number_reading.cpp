#include "text/number_reading.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

namespace vaporin::text {
namespace {

// A double has at most 767 significant decimal digits that can matter for
// its rounding; beyond this many, only whether anything non-zero was dropped
// counts.
constexpr std::size_t kMaxSignificantDigits = 800;

// Decimal exponents beyond these bounds are far outside the range of a
// double; they also keep the exponent arithmetic away from int overflow.
constexpr long long kExponentCap = 100'000'000;
constexpr long long kOverflowExponent = 400;
constexpr long long kUnderflowExponent = -400;

// Code points that read as their ASCII form: the full-width block mirrors
// ASCII 0x21-0x7E at U+FF01-U+FF5E.
constexpr char32_t kFullWidthOffset = 0xFEE0;
constexpr char32_t kFullWidthPoint = U'．';  // U+FF0E
constexpr char32_t kFullWidthComma = U'，';  // U+FF0C
constexpr char32_t kMinusSign = U'−';        // U+2212
constexpr char32_t kInvalid = 0xFFFFFFFF;

// One character of UTF-8 text. A malformed sequence is one byte that is no
// character (kInvalid), so it never matches anything a number holds.
struct Char {
  char32_t code = kInvalid;
  std::size_t size = 1;
};

Char Decode(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned lead = byte(i);
  if (lead < 0x80) return {lead, 1};
  std::size_t size = 0;
  char32_t code = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    size = 2, code = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    size = 3, code = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    size = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return {};
  }
  if (i + size > s.size()) return {};
  for (std::size_t k = 1; k < size; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return {};
    code = code << 6 | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are no characters.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, size};
}

// Full-width ASCII to ASCII; everything else as it is.
char32_t Narrow(char32_t c) { return c >= 0xFF01 && c <= 0xFF5E ? c - kFullWidthOffset : c; }

// Unicode White_Space.
bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

bool IsDigit(char32_t c) { return Narrow(c) >= U'0' && Narrow(c) <= U'9'; }
bool IsPlus(char32_t c) { return Narrow(c) == U'+'; }
bool IsMinus(char32_t c) { return Narrow(c) == U'-' || c == kMinusSign; }
bool IsExponentLetter(char32_t c) { return Narrow(c) == U'E' || Narrow(c) == U'e'; }

class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  bool AtEnd() const { return i_ >= text_.size(); }
  char32_t Peek() const { return AtEnd() ? kInvalid : Decode(text_, i_).code; }
  void Next() { i_ += Decode(text_, i_).size; }
  void SkipWhiteSpace() {
    while (!AtEnd() && IsWhiteSpace(Peek())) Next();
  }
  // Takes the separator if it stands here, as written or in its full-width
  // form.
  bool TakeSeparator(std::string_view separator) {
    if (separator.empty()) return false;
    if (text_.substr(i_).starts_with(separator)) {
      i_ += separator.size();
      return true;
    }
    const char32_t c = Peek();
    if ((separator == "." && c == kFullWidthPoint) || (separator == "," && c == kFullWidthComma)) {
      Next();
      return true;
    }
    return false;
  }

 private:
  std::string_view text_;
  std::size_t i_ = 0;
};

// Converts a validated decimal, given as its digits (integer and fraction
// run joined), the count of integer digits and the exponent, to the
// correctly rounded double. nullopt, with `tooLarge` set, when it is too
// large for a double.
std::optional<double> ToDouble(bool negative, const std::string& digits, long long integerDigits,
                               long long exponent, bool& tooLarge) {
  const double zero = negative ? -0.0 : 0.0;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return zero;
  const std::size_t last = digits.find_last_not_of('0');
  // value = 0.d1d2d3... x 10^(point), point counted from the first non-zero
  // digit.
  const long long point = integerDigits - static_cast<long long>(first) + exponent;
  const long long leadExponent = point - 1;
  if (leadExponent > kOverflowExponent) {
    tooLarge = true;
    return std::nullopt;
  }
  if (leadExponent < kUnderflowExponent) return zero;

  std::string significant = digits.substr(first, last - first + 1);
  if (significant.size() > kMaxSignificantDigits) {
    // A sticky non-zero digit stands for the dropped tail, so that the
    // rounding of the kept digits still sees it.
    significant.resize(kMaxSignificantDigits);
    significant.push_back('1');
  }
  std::string normal;
  normal.reserve(significant.size() + 16);
  if (negative) normal.push_back('-');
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
  if (ec == std::errc::result_out_of_range || (ec == std::errc() && std::isinf(value))) {
    if (leadExponent > 0) {
      tooLarge = true;
      return std::nullopt;
    }
    return zero;
  }
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

char DigitChar(char32_t c) { return static_cast<char>(Narrow(c)); }

// Powers of ten a double holds exactly: 10^22 = 2^22 5^22, and 5^22 < 2^53.
constexpr int kExactPowersOfTen = 23;
constexpr double kPowersOfTen[kExactPowersOfTen] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// A digit count whose integers all fit the accumulator without overflow.
constexpr int kMaxShortDigits = 19;
// Integers below this are exact doubles.
constexpr std::uint64_t kExactIntegerEnd = std::uint64_t{1} << 53;

// Powers of ten an x87 extended value holds exactly: 5^27 < 2^64.
constexpr int kExactExtendedPowersOfTen = 28;
constexpr long double kExtendedPowersOfTen[kExactExtendedPowersOfTen] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// The common cell of a table: ASCII sign, digits and one single-byte
// separator, at least one digit and at most 19 of them, read as an integer M
// and the count k of digits after the separator.
struct ShortDecimal {
  bool negative = false;
  std::uint64_t mantissa = 0;
  int fraction = 0;
};
bool ScanShortDecimal(std::string_view text, char separator, ShortDecimal& out) {
  const char* p = text.data();
  const char* const end = p + text.size();
  if (p != end && (*p == '-' || *p == '+')) out.negative = *p++ == '-';
  int digits = 0;
  int fraction = -1;  // digits after the separator; -1 before it
  for (; p != end; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (d <= 9) {
      if (++digits > kMaxShortDigits) return false;
      out.mantissa = out.mantissa * 10 + d;
      if (fraction >= 0) ++fraction;
    } else if (*p == separator && fraction < 0) {
      fraction = 0;
    } else {
      return false;
    }
  }
  out.fraction = fraction < 0 ? 0 : fraction;
  return digits > 0;
}

// Where M < 2^53 and k <= 22, both M and 10^k are exact doubles and the
// division rounds once: the correctly rounded double of M / 10^k, which is
// what the general conversion gives. False for every other text, which that
// conversion reads.
bool ReadShortDecimal(std::string_view text, char separator, double& value) {
  ShortDecimal d;
  if (!ScanShortDecimal(text, separator, d) || d.mantissa >= kExactIntegerEnd ||
      d.fraction >= kExactPowersOfTen)
    return false;
  const double magnitude = d.fraction > 0
                               ? static_cast<double>(d.mantissa) / kPowersOfTen[d.fraction]
                               : static_cast<double>(d.mantissa);
  value = d.negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

std::optional<double> ReadNumber(std::string_view text, std::string_view decimalSeparator) {
  NumberProblem problem;
  return ReadNumber(text, decimalSeparator, problem);
}

std::optional<double> ReadNumber(std::string_view text, std::string_view decimalSeparator,
                                 NumberProblem& problem) {
  double value;
  if (decimalSeparator.size() == 1 && static_cast<unsigned char>(decimalSeparator[0]) < 0x80 &&
      ReadShortDecimal(text, decimalSeparator[0], value)) {
    problem = NumberProblem::kNone;
    return value;
  }
  return ReadNumberInFull(text, decimalSeparator, problem);
}

std::optional<double> ReadNumberInFull(std::string_view text, std::string_view decimalSeparator,
                                       NumberProblem& problem) {
  problem = NumberProblem::kNotANumber;
  Cursor at(text);
  at.SkipWhiteSpace();

  bool negative = false;
  if (IsPlus(at.Peek()) || IsMinus(at.Peek())) {
    negative = IsMinus(at.Peek());
    at.Next();
  }

  std::string digits;
  long long integerDigits = 0;
  bool mantissa = false;
  for (; IsDigit(at.Peek()); at.Next()) {
    digits.push_back(DigitChar(at.Peek()));
    ++integerDigits;
    mantissa = true;
  }
  if (at.TakeSeparator(decimalSeparator)) {
    mantissa = true;
    for (; IsDigit(at.Peek()); at.Next()) digits.push_back(DigitChar(at.Peek()));
  }
  if (!mantissa) return std::nullopt;

  long long exponent = 0;
  if (IsExponentLetter(at.Peek())) {
    at.Next();
    bool negativeExponent = false;
    if (IsPlus(at.Peek()) || IsMinus(at.Peek())) {
      negativeExponent = IsMinus(at.Peek());
      at.Next();
    }
    for (; IsDigit(at.Peek()); at.Next()) {
      if (exponent < kExponentCap) exponent = exponent * 10 + (DigitChar(at.Peek()) - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }

  at.SkipWhiteSpace();
  if (!at.AtEnd()) return std::nullopt;
  bool tooLarge = false;
  const std::optional<double> value = ToDouble(negative, digits, integerDigits, exponent, tooLarge);
  problem = value ? NumberProblem::kNone
                  : (tooLarge ? NumberProblem::kTooLarge : NumberProblem::kNotANumber);
  return value;
}

std::optional<long double> ReadShortDecimalExtended(std::string_view text,
                                                    std::string_view decimalSeparator) {
  // M < 10^19 < 2^64 and 10^k for k <= 27 are exact in extended precision,
  // and the division rounds once to the 64-bit significand.
  ShortDecimal d;
  if (decimalSeparator.size() != 1 || static_cast<unsigned char>(decimalSeparator[0]) >= 0x80 ||
      !ScanShortDecimal(text, decimalSeparator[0], d) || d.fraction >= kExactExtendedPowersOfTen)
    return std::nullopt;
  const long double magnitude =
      d.fraction > 0 ? static_cast<long double>(d.mantissa) / kExtendedPowersOfTen[d.fraction]
                     : static_cast<long double>(d.mantissa);
  return d.negative ? -magnitude : magnitude;
}

long double EnteredExactly(std::string_view cell, std::string_view separator, double read) {
  if (const std::optional<long double> entered = ReadShortDecimalExtended(cell, separator))
    return static_cast<double>(*entered) == read ? *entered : static_cast<long double>(read);
  return EnteredExactlyInFull(cell, separator, read);
}

long double EnteredExactlyInFull(std::string_view cell, std::string_view separator, double read) {
  std::string text;
  for (std::size_t k = 0; k < cell.size(); ++k) {
    const char c = cell[k];
    if (c == ' ' || c == '\t') continue;
    if (!separator.empty() && cell.substr(k, separator.size()) == separator) {
      text += '.';
      k += separator.size() - 1;
    } else {
      text += c;
    }
  }
  long double entered = 0;
  const char* first = text.data();
  if (!text.empty() && text.front() == '+') ++first;
  const auto [end, ec] = std::from_chars(first, text.data() + text.size(), entered);
  const bool same = ec == std::errc() && end == text.data() + text.size() &&
                    static_cast<double>(entered) == read;
  return same ? entered : static_cast<long double>(read);
}

}  // namespace vaporin::text
