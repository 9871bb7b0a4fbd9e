// The extended value of an entered cell, the start of every unit conversion:
// the shortcut for short plain decimals against the library's reading.
#include "rows/column_units.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "rows/pressure_entry.h"
#include "text/number_reading.h"

namespace vaporin::rows {
namespace {

bool SameBits(long double a, long double b) {
  // The 80 bits of the value; the padding after them holds nothing.
  return std::memcmp(&a, &b, 10) == 0;
}

void ExpectSameAsInFull(const std::string& cell, const char* separator) {
  const std::optional<double> read = text::ReadNumber(cell, separator);
  if (!read) return;  // only a cell that read is entered
  const long double fast = EnteredExactly(cell, separator, *read);
  const long double full = EnteredExactlyInFull(cell, separator, *read);
  EXPECT_TRUE(SameBits(fast, full))
      << "cell \"" << cell << "\" separator \"" << separator << "\": "
      << static_cast<double>(fast) << " against " << static_cast<double>(full);
}

// 298.15 K and 77 °F as typed, the 19-digit edge, powers of ten an extended
// value does and does not hold (10^27, 10^28), signed zeros, the other
// separator, white space, and decimals whose nearest double the extended
// value does not round back to (where the double read is kept).
TEST(EnteredExactly, TheShortcutGivesTheLibrarysExtendedValue) {
  const char* const cells[] = {
      "298.15", "-273.15", "77", "77.0", "-40", "+25.5", "0", "-0", "-0.0", "5.", ".5",
      "0.1", "0.3", "1.1", "1.7976931348623157", "9999999999999999999", "1234567890.123456789",
      "0.000000000000000000000000001", "0.0000000000000000000000000001",
      "1.000000000000000000000000001", "9007199254740993", "18446744073709551615",
      "0.30000000000000004", "2.675", " 25", "25 ", "2 5", "25,5", "1e3", "１２", "−5"};
  for (const char* cell : cells) {
    ExpectSameAsInFull(cell, ".");
    ExpectSameAsInFull(cell, ",");
  }
}

TEST(EnteredExactly, RandomShortDecimalsGiveTheLibrarysExtendedValue) {
  std::mt19937_64 random(20270103);
  for (int n = 0; n < 100'000; ++n) {
    const int digits = 1 + static_cast<int>(random() % 19);
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 2)) - 1;
    const char* separator = random() % 4 == 0 ? "," : ".";
    std::string cell = random() % 2 ? "-" : "";
    for (int k = 0; k < digits; ++k) {
      if (k == point) cell += separator;
      cell += static_cast<char>('0' + random() % 10);
    }
    if (point == digits) cell += separator;
    ExpectSameAsInFull(cell, separator);
    if (::testing::Test::HasFailure()) break;
  }
}

// An altitude in feet converts from its digits: the pressure of exactly as
// many metres typed (a plain multiplication of the double by 0.3048 misses
// 23000 ft = 7010.4 m by a bit), with a decimal comma too.
TEST(EnteredExactly, AnAltitudeInFeetIsThatOfItsMetres) {
  const struct {
    const char* feet;
    const char* metres;
    const char* separator;
  } cases[] = {{"23000ft", "7010.4", "."},  {"0.1ft", "0.03048", "."},
               {"5250 ft", "1600.2m", "."}, {"-500,5ft", "-152,5524", ","}};
  for (const auto& c : cases) {
    const PressureReading feet = ReadAltitudeText(c.feet, c.separator);
    const PressureReading metres = ReadAltitudeText(c.metres, c.separator);
    ASSERT_TRUE(feet.mmHg && metres.mmHg) << c.feet << feet.problem;
    EXPECT_EQ(*feet.mmHg, *metres.mmHg) << c.feet;
  }
}

}  // namespace
}  // namespace vaporin::rows
