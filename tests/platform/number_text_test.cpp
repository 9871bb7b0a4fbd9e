#include "number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace vaporin::platform {
namespace {

struct ReadCase {
  const char* text;  // UTF-8
  const char* separator;
  std::optional<double> expected;
};

void ExpectReads(const ReadCase& c) {
  const std::optional<double> got =
      ReadNumber(QString::fromUtf8(c.text), QString::fromUtf8(c.separator));
  EXPECT_EQ(got, c.expected) << "text \"" << c.text << "\", separator \""
                             << c.separator << "\"";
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
      {"-.", ".", 0.0},
      {"+.", ".", 0.0},
      {"007", ".", 7.0},
      {"-0", ".", 0.0},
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
  };
  for (const ReadCase& c : cases) {
    ExpectReads(c);
  }
}

TEST(ReadNumber, RefusesEverythingElse) {
  const ReadCase cases[] = {
      {"", ".", std::nullopt},
      {"   ", ".", std::nullopt},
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
      {"--1", ".", std::nullopt},
      {"+-1", ".", std::nullopt},
      {"1e5e5", ".", std::nullopt},
      {"1e 5", ".", std::nullopt},
      {"1e--5", ".", std::nullopt},
      {"0x10", ".", std::nullopt},
      {"inf", ".", std::nullopt},
      {"nan", ".", std::nullopt},
      {"\t1", ".", std::nullopt},
      {"1\t", ".", std::nullopt},
      {"1\n", ".", std::nullopt},
      {"\xC2\xA0" "1", ".", std::nullopt},         // no-break space
      {"\xEF\xBC\x91", ".", std::nullopt},          // full-width 1
      {"\xEF\xBC\x92\xEF\xBC\x95", ".", std::nullopt},  // full-width 25
      {"\xD9\xA1", ".", std::nullopt},              // Arabic-Indic 1
      {"\xEF\xBC\x8D" "1", ".", std::nullopt},      // full-width minus
  };
  for (const ReadCase& c : cases) {
    ExpectReads(c);
  }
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
      {"-1e-400", ".", 0.0},
      {"4.9e-324", ".", tiny},
      {"2.4703282292062328e-324", ".", tiny},
      {"2.4e-324", ".", 0.0},
      {"2.2250738585072014e-308", ".", std::numeric_limits<double>::min()},
      {"1e99999999999999999999999", ".", std::nullopt},
      {"1e-99999999999999999999999", ".", 0.0},
      {"0e99999999999999999999999", ".", 0.0},
  };
  for (const ReadCase& c : cases) {
    ExpectReads(c);
  }
}

TEST(ReadNumber, LongDigitRunsStayCorrectlyRounded) {
  const QString dot = QStringLiteral(".");
  // 1 + 2^-53 is exactly halfway between 1 and the next double; a non-zero
  // digit far behind it decides for the upper one.
  const QString half =
      QStringLiteral("1.00000000000000011102230246251565404236316680908203125");
  EXPECT_EQ(ReadNumber(half, dot), 1.0);
  EXPECT_EQ(ReadNumber(half + QString(900, u'0') + u'1', dot),
            std::nextafter(1.0, 2.0));

  EXPECT_EQ(ReadNumber(u'1' + QString(400, u'0'), dot), std::nullopt);
  EXPECT_EQ(ReadNumber(u'1' + QString(400, u'0') + QStringLiteral("e-400"), dot),
            1.0);
  EXPECT_EQ(ReadNumber(QStringLiteral("0.") + QString(400, u'0') + u'1', dot),
            0.0);
  EXPECT_EQ(ReadNumber(QStringLiteral("0.") + QString(20, u'0') + QStringLiteral("25e22"), dot),
            25.0);
}

struct FormatCase {
  double value;
  int decimals;
  const char* expected;
};

TEST(FormatFixed, RoundsTheEighteenDigitDecimalHalfAwayFromZero) {
  const FormatCase cases[] = {
      {0.125, 2, "0.13"},
      {-0.125, 2, "-0.13"},
      {-10.0, 2, "-10.00"},
      {25.0, 2, "25.00"},
      {0.0, 2, "0.00"},
      {-0.0, 2, "0.00"},
      {-0.004, 2, "0.00"},
      {-0.00499999, 2, "0.00"},
      {-1e-300, 4, "0.0000"},
      {0.005, 2, "0.01"},
      {-0.005, 2, "-0.01"},
      {0.0098718, 5, "0.00987"},
      {0.0098778, 5, "0.00988"},
      {0.0098718, 4, "0.0099"},
      {1.0 / 3.0, 5, "0.33333"},
      // The binary value lies below the half, and so does its 18-digit
      // decimal 2.67499999999999982.
      {2.675, 2, "2.67"},
      {0.285, 2, "0.28"},
      {1.005, 2, "1.00"},
      {0.995, 2, "0.99"},
      // The binary value lies below the half, but its 18-digit decimal is
      // exactly 1000.00500000000000.
      {1000.005, 2, "1000.01"},
      {1000.255, 2, "1000.26"},
      {0.9999999, 2, "1.00"},
      {99.999, 2, "100.00"},
      {-99.995, 2, "-100.00"},
      {123456.789, 2, "123456.79"},
      {0.5, 0, "1"},
      {-0.5, 0, "-1"},
      {0.4, 0, "0"},
      // More decimals than the 18 digits hold: zeros follow them.
      {0.1, 20, "0.10000000000000000600"},
      {std::numeric_limits<double>::denorm_min(), 2, "0.00"},
      {999999999999999872.0, 2, "999999999999999872.00"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatFixed(c.value, c.decimals, QStringLiteral(".")).toStdString(),
              c.expected)
        << "value " << c.value << " with " << c.decimals << " decimals";
  }
}

TEST(FormatFixed, LargeMagnitudesInGeneralForm) {
  const FormatCase cases[] = {
      {1e18, 2, "1E18"},
      {-1e18, 2, "-1E18"},
      {1.5e20, 5, "1.5E20"},
      {-2.5e18, 2, "-2.5E18"},
      {1e300, 2, "1E300"},
      {123456789012345678901234.0, 2, "1.23456789012346E23"},
      {1.23456789012345e25, 2, "1.23456789012345E25"},
      // The largest double below 1e19 rounds up to 15 nines and carries.
      {9999999999999998976.0, 2, "1E19"},
      {std::numeric_limits<double>::max(), 2, "1.79769313486232E308"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatFixed(c.value, c.decimals, QStringLiteral(".")).toStdString(),
              c.expected)
        << "value " << c.value;
  }
  EXPECT_EQ(FormatFixed(1.5e20, 2, QStringLiteral(",")), QStringLiteral("1,5E20"));
}

TEST(FormatFixed, NonFiniteValues) {
  const QString dot = QStringLiteral(".");
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 2, dot),
            QStringLiteral("NAN"));
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 2, dot),
            QStringLiteral("INF"));
  EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::infinity(), 2, dot),
            QStringLiteral("-INF"));
}

TEST(FormatFixed, UsesTheGivenSeparatorOnly) {
  EXPECT_EQ(FormatFixed(1234.5, 2, QStringLiteral(",")), QStringLiteral("1234,50"));
  EXPECT_EQ(FormatFixed(-0.0125, 5, QStringLiteral(",")), QStringLiteral("-0,01250"));
  EXPECT_EQ(FormatFixed(7.0, 0, QStringLiteral(",")), QStringLiteral("7"));
}

TEST(NumberText, CommaRoundTrip) {
  const QString comma = QStringLiteral(",");
  const struct {
    double value;
    int decimals;
  } cases[] = {{25.0, 2},       {50.0, 2},     {0.0098718, 5}, {0.8581, 4},
               {-12.345678, 2}, {1000.005, 2}, {-0.004, 2},    {1e18, 2},
               {2.5e21, 2}};
  for (const auto& c : cases) {
    const QString shown = FormatFixed(c.value, c.decimals, comma);
    const std::optional<double> read = ReadNumber(shown, comma);
    ASSERT_TRUE(read.has_value()) << shown.toStdString();
    EXPECT_LE(std::fabs(*read - c.value),
              0.5 * std::pow(10.0, -c.decimals) + 1e-15 * std::fabs(c.value))
        << shown.toStdString();
    EXPECT_EQ(FormatFixed(*read, c.decimals, comma), shown);
  }
}

}  // namespace
}  // namespace vaporin::platform
