#include "text/number_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>
#include <limits>
#include <optional>

#include "text/number_reading.h"

namespace vaporin::text {
namespace {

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
      {2.5, -3, "3"},
      // More decimals than the 18 digits hold: zeros follow them.
      {0.1, 20, "0.10000000000000000600"},
      {std::numeric_limits<double>::denorm_min(), 2, "0.00"},
      {999999999999999872.0, 2, "999999999999999872.00"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatFixed(c.value, c.decimals, "."), c.expected)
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
    EXPECT_EQ(FormatFixed(c.value, c.decimals, "."), c.expected) << "value " << c.value;
  }
  EXPECT_EQ(FormatFixed(1.5e20, 2, ","), "1,5E20");
}

TEST(FormatFixed, NonFiniteValues) {
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 2, "."), "NAN");
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 2, "."), "INF");
  EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::infinity(), 2, "."), "-INF");
}

TEST(FormatFixed, UsesTheGivenSeparatorOnly) {
  EXPECT_EQ(FormatFixed(1234.5, 2, ","), "1234,50");
  EXPECT_EQ(FormatFixed(-0.0125, 5, ","), "-0,01250");
  EXPECT_EQ(FormatFixed(7.0, 0, ","), "7");
  EXPECT_EQ(FormatFixed(-2.5, 1, "\xD9\xAB"),
            "-2\xD9\xAB"
            "5");
}

TEST(NumberText, RoundTripWithEachSeparator) {
  const struct {
    double value;
    int decimals;
  } cases[] = {{25.0, 2},     {50.0, 2},   {0.0098718, 5}, {0.8581, 4}, {-12.345678, 2},
               {1000.005, 2}, {-0.004, 2}, {1e18, 2},      {2.5e21, 2}};
  for (const char* separator : {".", ",", "\xD9\xAB"}) {
    for (const auto& c : cases) {
      const std::string shown = FormatFixed(c.value, c.decimals, separator);
      const std::optional<double> read = ReadNumber(shown, separator);
      ASSERT_TRUE(read.has_value()) << shown;
      EXPECT_LE(std::fabs(*read - c.value),
                0.5 * std::pow(10.0, -c.decimals) + 1e-15 * std::fabs(c.value))
          << shown;
      EXPECT_EQ(FormatFixed(*read, c.decimals, separator), shown);
    }
  }
}

// The fast path against the plain one: halves that binary holds exactly and
// the decimal halves it cannot, each with its neighbours one and two ulps
// away; random values of every magnitude; the edges of the range.
TEST(FormatFixed, FastPathGivesThePlainPathsText) {
  std::vector<double> values = {0.0, -0.0, 1e-320, -4.9e-324, 1e16, 9.9999999999999e16,
                                1e17, 1e18, -1e18, 1.7976931348623157e308};
  for (int d = 0; d <= 6; ++d) {
    const double step = std::pow(10.0, -d);
    for (int k = -600; k <= 600; ++k) {
      values.push_back((k + 0.5) * step);                           // the decimal half
      values.push_back(std::ldexp(std::round(std::ldexp((k + 0.5) * step, 20)), -20));
    }
  }
  for (const double big : {12345678.5, 99999999999.5, 4503599627370495.5, 0.5e15 + 0.5}) {
    values.push_back(big);
  }
  const std::size_t ties = values.size();
  for (std::size_t k = 0; k < ties; ++k) {
    double up = values[k], down = values[k];
    for (int n = 0; n < 2; ++n) {
      up = std::nextafter(up, INFINITY);
      down = std::nextafter(down, -INFINITY);
      values.push_back(up);
      values.push_back(down);
    }
  }
  std::mt19937_64 random(20261220);
  for (int n = 0; n < 15000; ++n) {
    // Uniform bit patterns cover every exponent; scaled uniforms cover the
    // magnitudes the calculator shows.
    double v;
    do {
      v = std::bit_cast<double>(random());
    } while (!std::isfinite(v));
    values.push_back(v);
    values.push_back(std::ldexp(static_cast<double>(random() >> 11), -53) *
                     std::pow(10.0, static_cast<int>(random() % 12) - 4) *
                     (random() % 2 ? 1 : -1));
  }
  std::size_t mismatches = 0;
  for (const double v : values) {
    for (int d = 0; d <= 6; ++d) {
      const std::string fast = FormatFixed(v, d, ",");
      const std::string plain = FormatFixedExact(v, d, ",");
      if (fast != plain && mismatches++ < 10) {
        ADD_FAILURE() << std::hexfloat << v << " with " << d << ": " << fast << " vs " << plain;
      }
    }
  }
  EXPECT_EQ(mismatches, 0u);
}

TEST(NumberFormat, ThousandsGroupedInTheFirstRunOfDigits) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"0", "0"},         {"999", "999"},           {"1000", "1,000"},
      {"100000", "100,000"}, {"1234567.891", "1,234,567.891"}, {"-12345", "-12,345"},
      {"−100000 kW", "−100,000 kW"}, {"1E300", "1E300"},      {"INF", "INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(GroupThousands(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace vaporin::text
