// Fuzzes the number text: ReadNumber, and why a text does not read, against
// an independent reading of the same grammar (the C library decodes the UTF-8
// and converts the number), FormatFixed against an 18-digit reference rounded
// half away from zero, and the round trip of every formatted value.
//
// Input: byte 0 picks the separator ("." "," or the Arabic decimal separator
// U+066B); the rest is read as a number text. The first 8 bytes after it are
// also a double to format, byte 9 its count of decimals.
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/number_format.h"
#include "text/number_reading.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text, std::string_view separator) {
  std::fprintf(stderr, "%s: text \"%.*s\" separator \"%.*s\"\n", what,
               static_cast<int>(text.size()), text.data(), static_cast<int>(separator.size()),
               separator.data());
  std::abort();
}

// Code points by the C library's UTF-8 decoder; nullopt for malformed text.
std::optional<std::vector<char32_t>> Decode(std::string_view text) {
  std::vector<char32_t> out;
  std::mbstate_t state{};
  std::size_t i = 0;
  while (i < text.size()) {
    wchar_t wc = 0;
    const std::size_t n = std::mbrtowc(&wc, text.data() + i, text.size() - i, &state);
    if (n == 0) {  // an embedded NUL
      out.push_back(0);
      ++i;
      continue;
    }
    if (n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2)) return std::nullopt;
    if (wc >= 0xD800 && wc <= 0xDFFF) return std::nullopt;
    out.push_back(static_cast<char32_t>(wc));
    i += n;
  }
  return out;
}

bool Space(char32_t c) {
  // clang-format off
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0x85: case 0xA0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
  // clang-format on
}

int Digit(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 0xFF10 && c <= 0xFF19) return static_cast<int>(c - 0xFF10);
  return -1;
}
int Sign(char32_t c) {
  if (c == '+' || c == 0xFF0B) return 1;
  if (c == '-' || c == 0xFF0D || c == 0x2212) return -1;
  return 0;
}
bool Exponent(char32_t c) { return c == 'e' || c == 'E' || c == 0xFF45 || c == 0xFF25; }

// The grammar on code points, then strtod on a plain ASCII rewrite.
// `tooLarge` is set for a text of the grammar whose value is beyond the
// double range.
std::optional<double> Reference(std::string_view text, std::string_view separator, bool& tooLarge) {
  tooLarge = false;
  const auto chars = Decode(text);
  const auto sep = Decode(separator);
  if (!chars || !sep) return std::nullopt;
  const std::vector<char32_t>& c = *chars;
  std::size_t i = 0, end = c.size();
  while (i < end && Space(c[i])) ++i;
  while (end > i && Space(c[end - 1])) --end;
  std::string ascii = "+0";
  if (i < end && Sign(c[i]) != 0) ascii[0] = Sign(c[i++]) < 0 ? '-' : '+';
  bool mantissa = false;
  while (i < end && Digit(c[i]) >= 0)
    ascii += static_cast<char>('0' + Digit(c[i++])), mantissa = true;
  ascii += '.';
  bool separated = false;
  if (!sep->empty() && end - i >= sep->size() &&
      std::equal(sep->begin(), sep->end(), c.begin() + i)) {
    i += sep->size();
    separated = true;
  } else if (i < end &&
             ((separator == "." && c[i] == 0xFF0E) || (separator == "," && c[i] == 0xFF0C))) {
    ++i;
    separated = true;
  }
  if (separated) {
    mantissa = true;
    while (i < end && Digit(c[i]) >= 0) ascii += static_cast<char>('0' + Digit(c[i++]));
  }
  if (!mantissa) return std::nullopt;
  ascii += "0e";
  std::string exponent;
  if (i < end && Exponent(c[i])) {
    ++i;
    if (i < end && Sign(c[i]) != 0) ascii += Sign(c[i++]) < 0 ? '-' : '+';
    while (i < end && Digit(c[i]) >= 0) exponent += static_cast<char>('0' + Digit(c[i++]));
  }
  if (i != end) return std::nullopt;
  ascii += exponent.empty() ? "0" : exponent;
  errno = 0;
  char* stop = nullptr;
  const double value = std::strtod(ascii.c_str(), &stop);
  if (stop != ascii.c_str() + ascii.size()) std::abort();  // the rewrite is always whole
  if (std::isinf(value)) {
    tooLarge = true;
    return std::nullopt;
  }
  return value;
}

// The correctly rounded 18-significant-digit decimal by printf, as a digit
// string and the power of ten of its first digit.
void Decimal18(double magnitude, std::string& digits, int& exponent) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17e", magnitude);
  digits.clear();
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  exponent = std::atoi(p + 1);
}

// Rounds a run of decimal digits to `keep` digits, half away from zero;
// returns whether the carry added a digit in front.
bool RoundDigits(std::string& digits, std::size_t keep) {
  const bool up = keep < digits.size() && digits[keep] >= '5';
  digits.resize(keep);
  if (!up) return false;
  for (std::size_t k = digits.size(); k-- > 0;) {
    if (digits[k] != '9') {
      ++digits[k];
      return false;
    }
    digits[k] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

std::string ReferenceFormat(double value, int decimals, std::string_view separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  std::string digits;
  int exponent = 0;
  Decimal18(std::fabs(value), digits, exponent);
  if (std::fabs(value) >= 1e18) {
    if (RoundDigits(digits, 15)) ++exponent, digits.pop_back();
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = value < 0 ? "-" : "";
    out += digits[0];
    if (digits.size() > 1) out += std::string(separator) + digits.substr(1);
    return out + "E" + std::to_string(exponent);
  }
  if (decimals < 0) decimals = 0;
  // Digit d[k] stands at the place 10^(exponent - k). Take every place from
  // the highest (at least the units) down to 10^-decimals, then look at the
  // first dropped place.
  const auto at = [&](int place) {
    const int k = exponent - place;
    return k >= 0 && k < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(k)]
                                                         : '0';
  };
  std::string units;
  for (int place = std::max(exponent, 0); place >= -decimals; --place) units += at(place);
  units += at(-decimals - 1);
  RoundDigits(units, units.size() - 1);
  while (units.size() > static_cast<std::size_t>(decimals) + 1 && units[0] == '0')
    units.erase(0, 1);
  const bool zero = units.find_first_not_of('0') == std::string::npos;
  std::string out = value < 0 && !zero ? "-" : "";
  const std::size_t intCount = units.size() - static_cast<std::size_t>(decimals);
  out += units.substr(0, intCount);
  if (decimals > 0) out += std::string(separator) + units.substr(intCount);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool utf8 = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  if (!utf8 || size < 1) return 0;
  static const char* const kSeparators[] = {".", ",", "\xD9\xAB"};
  const std::string_view separator = kSeparators[data[0] % 3];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  using vaporin::text::NumberProblem;
  NumberProblem problem = NumberProblem::kNone;
  const std::optional<double> read = vaporin::text::ReadNumber(text, separator, problem);
  bool tooLarge = false;
  const std::optional<double> expected = Reference(text, separator, tooLarge);
  if (read.has_value() != expected.has_value()) Fail("read / not read", text, separator);
  const NumberProblem expectedProblem = expected   ? NumberProblem::kNone
                                        : tooLarge ? NumberProblem::kTooLarge
                                                   : NumberProblem::kNotANumber;
  if (problem != expectedProblem) Fail("why not read", text, separator);
  if (vaporin::text::ReadNumber(text, separator) != read) Fail("two readings", text, separator);
  // The same bits: the sign of a zero counts too.
  if (read && std::memcmp(&*read, &*expected, sizeof(double)) != 0) Fail("value", text, separator);

  if (size >= 10) {
    double value;
    std::memcpy(&value, data + 1, sizeof value);
    const int decimals = data[9] % 24;
    const std::string shown = vaporin::text::FormatFixed(value, decimals, separator);
    if (shown != ReferenceFormat(value, decimals, separator)) Fail("format", shown, separator);
    // Near the top of the double range the 15 digits of the general form
    // round past it ("1.79769313486232E308"), and such a text does not read.
    if (const auto back = vaporin::text::ReadNumber(shown, separator)) {
      if (vaporin::text::FormatFixed(*back, decimals, separator) != shown)
        Fail("round trip", shown, separator);
    } else if (std::isfinite(value) && std::fabs(value) < 1.7976931348623e308) {
      Fail("formatted text does not read", shown, separator);
    }
  }
  return 0;
}
