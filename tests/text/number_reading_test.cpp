#include "text/number_reading.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace vaporin::text {
namespace {

struct ReadCase {
  const char* text;  // UTF-8
  const char* separator;
  std::optional<double> expected;
};

void ExpectReads(const ReadCase& c) {
  const std::optional<double> got = ReadNumber(c.text, c.separator);
  EXPECT_EQ(got, c.expected) << "text \"" << c.text << "\", separator \"" << c.separator << "\"";
  if (got && *got == 0.0 && c.expected) {
    EXPECT_EQ(std::signbit(*got), std::signbit(*c.expected)) << c.text;
  }
}

TEST(ReadNumber, AcceptsTheNumberForms) {
  const ReadCase cases[] = {
      {"25", ".", 25.0},
      {" 25 ", ".", 25.0},
      {"   -12.5", ".", -12.5},
      {"+0.5  ", ".", 0.5},
      {"5.", ".", 5.0},
      {".25", ".", 0.25},
      {"-.25", ".", -0.25},
      {".", ".", 0.0},
      {"-.", ".", -0.0},
      {"+.", ".", 0.0},
      {"007", ".", 7.0},
      {"-0", ".", -0.0},
      {"1e1", ".", 10.0},
      {"1E+2", ".", 100.0},
      {"25e-1", ".", 2.5},
      {"1e", ".", 1.0},
      {"1e+", ".", 1.0},
      {"2.5E-", ".", 2.5},
      {".e5", ".", 0.0},
      {"1,5", ",", 1.5},
      {"-0,25e1 ", ",", -2.5},
      {"0.1", ".", 0.1},
      // A separator of more than one byte, as some locales have.
      {"1\xD9\xAB"
       "5",
       "\xD9\xAB", 1.5},  // Arabic decimal separator
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

// What an input method for Japanese types, and what a pasted spreadsheet
// cell brings along.
TEST(ReadNumber, AcceptsFullWidthFormsAndAnyWhiteSpace) {
  // clang-format off
  const ReadCase cases[] = {
      {"\xEF\xBC\x91", ".", 1.0},                              // １
      {"\xEF\xBC\x92\xEF\xBC\x95", ".", 25.0},                 // ２５
      {"\xEF\xBC\x92\xEF\xBC\x95\xEF\xBC\x8E\xEF\xBC\x95", ".", 25.5},  // ２５．５
      {"\xEF\xBC\x92\xEF\xBC\x8C\xEF\xBC\x95", ",", 2.5},      // ２，５
      {"\xEF\xBC\x8D" "1", ".", -1.0},                         // －1
      {"\xEF\xBC\x8B" "1", ".", 1.0},                          // ＋1
      {"\xE2\x88\x92" "12.5", ".", -12.5},                     // U+2212 minus
      {"1\xEF\xBC\xA5" "3", ".", 1000.0},                      // 1Ｅ3
      {"1\xEF\xBD\x85\xEF\xBC\x8D" "3", ".", 0.001},           // 1ｅ－3
      {"1e\xE2\x88\x92" "2", ".", 0.01},                       // exponent with U+2212
      {"2\xEF\xBC\x95.5", ".", 25.5},                          // mixed widths
      {"\t1", ".", 1.0},
      {"1\t", ".", 1.0},
      {"1\n", ".", 1.0},
      {"25\r\n", ".", 25.0},
      {"\xC2\xA0" "1", ".", 1.0},                              // no-break space
      {"\xE3\x80\x80" "25\xE3\x80\x80", ".", 25.0},            // ideographic space
      {"\xE2\x80\xAF" "7\x0B\x0C", ".", 7.0},                  // narrow NBSP, VT, FF
  };
  // clang-format on
  for (const ReadCase& c : cases) ExpectReads(c);
}

TEST(ReadNumber, RefusesEverythingElse) {
  const ReadCase cases[] = {
      {"", ".", std::nullopt},
      {"   ", ".", std::nullopt},
      {"\t\n\xE3\x80\x80", ".", std::nullopt},
      {"-", ".", std::nullopt},
      {"+", ".", std::nullopt},
      {"e5", ".", std::nullopt},
      {"-e5", ".", std::nullopt},
      {"abc", ".", std::nullopt},
      {"25a", ".", std::nullopt},
      {"1.2.3", ".", std::nullopt},
      {"1,5", ".", std::nullopt},
      {"1.5", ",", std::nullopt},
      {"1 000", ".", std::nullopt},
      {"1\xE3\x80\x80"
       "000",
       ".", std::nullopt},
      {"--1", ".", std::nullopt},
      {"+-1", ".", std::nullopt},
      {"\xE2\x88\x92-1", ".", std::nullopt},
      {"1e5e5", ".", std::nullopt},
      {"1e 5", ".", std::nullopt},
      {"1e--5", ".", std::nullopt},
      {"0x10", ".", std::nullopt},
      {"inf", ".", std::nullopt},
      {"nan", ".", std::nullopt},
      {"\xD9\xA1", ".", std::nullopt},  // Arabic-Indic 1
      {"1\xEF\xBC\x8C"
       "5",
       ".", std::nullopt},  // full-width comma, "." locale
      {"1\xEF\xBC\x8E"
       "5",
       ",", std::nullopt},  // full-width point, "," locale
      {"1\xE3\x80\x82"
       "5",
       ".", std::nullopt},                   // ideographic full stop
      {"\xEF\xBD\x98", ".", std::nullopt},   // full-width x
      {"1\xEF\xBC", ".", std::nullopt},      // cut UTF-8 sequence
      {"\xC0\xB1", ".", std::nullopt},       // overlong "1"
      {"1\xED\xA0\x80", ".", std::nullopt},  // encoded surrogate
      {"1.5", "", std::nullopt},             // no separator at all
  };
  for (const ReadCase& c : cases) ExpectReads(c);
  EXPECT_EQ(ReadNumber(std::string("1\0", 2), "."), std::nullopt);
}

TEST(ReadNumber, KeepsToTheRangeOfADouble) {
  const double max = std::numeric_limits<double>::max();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const ReadCase cases[] = {
      {"1e400", ".", std::nullopt},
      {"-1e400", ".", std::nullopt},
      {"1.7976931348623157e308", ".", max},
      // Above the midpoint to the next power of two: rounds to infinity.
      {"1.7976931348623159e308", ".", std::nullopt},
      {"1e-400", ".", 0.0},
      {"-1e-400", ".", -0.0},
      {"4.9e-324", ".", tiny},
      {"2.4703282292062328e-324", ".", tiny},
      {"2.4e-324", ".", 0.0},
      {"2.2250738585072014e-308", ".", std::numeric_limits<double>::min()},
      {"1e99999999999999999999999", ".", std::nullopt},
      {"1e-99999999999999999999999", ".", 0.0},
      {"0e99999999999999999999999", ".", 0.0},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

TEST(ReadNumber, SaysWhetherATextIsNoNumberOrTooLarge) {
  const struct {
    const char* text;
    NumberProblem problem;
  } cases[] = {
      {"25", NumberProblem::kNone},
      {"1e-400", NumberProblem::kNone},
      {"1e400", NumberProblem::kTooLarge},
      {"-1e400", NumberProblem::kTooLarge},
      {"1.7976931348623159e308", NumberProblem::kTooLarge},
      {"1e99999999999999999999999", NumberProblem::kTooLarge},
      {"1e400x", NumberProblem::kNotANumber},
      {"e400", NumberProblem::kNotANumber},
      {"", NumberProblem::kNotANumber},
  };
  for (const auto& c : cases) {
    NumberProblem problem = NumberProblem::kNone;
    const std::optional<double> read = ReadNumber(c.text, ".", problem);
    EXPECT_EQ(problem, c.problem) << c.text;
    EXPECT_EQ(read.has_value(), c.problem == NumberProblem::kNone) << c.text;
  }
}

TEST(ReadNumber, LongDigitRunsStayCorrectlyRounded) {
  // 1 + 2^-53 is exactly halfway between 1 and the next double; a non-zero
  // digit far behind it decides for the upper one.
  const std::string half = "1.00000000000000011102230246251565404236316680908203125";
  EXPECT_EQ(ReadNumber(half, "."), 1.0);
  EXPECT_EQ(ReadNumber(half + std::string(900, '0') + '1', "."), std::nextafter(1.0, 2.0));

  EXPECT_EQ(ReadNumber('1' + std::string(400, '0'), "."), std::nullopt);
  EXPECT_EQ(ReadNumber('1' + std::string(400, '0') + "e-400", "."), 1.0);
  EXPECT_EQ(ReadNumber("0." + std::string(400, '0') + '1', "."), 0.0);
  EXPECT_EQ(ReadNumber("0." + std::string(20, '0') + "25e22", "."), 25.0);
}

// Whether `text` reads to the same bits and the same problem with the
// shortcut for short decimals as through the general conversion alone.
void ExpectSameAsInFull(const std::string& text, const char* separator) {
  NumberProblem fast = NumberProblem::kNone, full = NumberProblem::kNone;
  const std::optional<double> got = ReadNumber(text, separator, fast);
  const std::optional<double> want = ReadNumberInFull(text, separator, full);
  ASSERT_EQ(got.has_value(), want.has_value()) << text;
  EXPECT_EQ(fast, full) << text;
  if (got) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*got), std::bit_cast<std::uint64_t>(*want))
        << "text \"" << text << "\", separator \"" << separator << "\"";
  }
}

// The shortcut's edges: the largest exact integer and the one past it, the
// last power of ten a double holds and the first it does not, 19 and 20
// digits, signed zeros, a separator with no digit, texts it leaves to the
// general conversion (ties beyond 2^53, exponents, white space, the other
// separator), and the decimals nearest to halfway between two doubles.
TEST(ReadNumber, TheShortcutForShortDecimalsReadsAsTheGeneralConversion) {
  const char* const texts[] = {
      "0", "-0", "+0", "-0.0", "0.000", "007", "5.", ".5", "-.5", ".", "-", "+", "",
      "9007199254740991", "9007199254740992", "9007199254740993", "9007199254740995",
      "-9007199254740991", "900719925474099.1", "0.9007199254740991",
      "0.0000000000000000000001", "0.00000000000000000000001", "1.0000000000000000000001",
      "1234567890123456789", "12345678901234567890", "0.1234567890123456789",
      "0.1", "0.2", "0.3", "1.1", "2.675", "1.005", "123.456", "-273.15", "298.15",
      "4503599627370495.5", "4503599627370496.5", "2251799813685247.75",
      "0.30000000000000004", "0.7853981633974483", "1.7976931348623157",
      "2.2250738585072014", "5e-324", "1e22", "25 ", " 25", "2 5", "25..0", "2.5.0",
      "1,5", "1.5,", "１２", "−5", "0x10", "1e", "inf", "nan"};
  for (const char* text : texts) {
    ExpectSameAsInFull(text, ".");
    ExpectSameAsInFull(text, ",");
    ExpectSameAsInFull(text, "");
  }
}

// Random short decimals of every length and point position, both signs and
// both separators: the bits are those of the general conversion.
TEST(ReadNumber, RandomShortDecimalsReadAsTheGeneralConversion) {
  std::mt19937_64 random(20250103);
  for (int n = 0; n < 200'000; ++n) {
    const int digits = 1 + static_cast<int>(random() % 20);
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 2)) - 1;
    const char* separator = random() % 4 == 0 ? "," : ".";
    std::string text = random() % 2 ? "-" : "";
    for (int k = 0; k < digits; ++k) {
      if (k == point) text += separator;
      text += static_cast<char>('0' + random() % 10);
    }
    if (point == digits) text += separator;
    ExpectSameAsInFull(text, separator);
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
}  // namespace vaporin::text
