// Showing a number with a fixed count of decimals, with an explicit decimal
// separator. Plain C++, UTF-8: the window and the command line show the same
// digits.
#pragma once

#include <string>
#include <string_view>

namespace vaporin::text {

// Shows `value` with exactly `decimals` decimals ("0.00" style): the correctly
// rounded 18-significant-digit decimal, then halves away from zero, no "-0.00";
// magnitudes from 1e18 up in the general form with 15 significant digits
// ("1.5E20"); "NAN", "INF" and "-INF" for the values that are no number.
// Fast for ordinary values, the same text as FormatFixedExact for every one.
std::string FormatFixed(double value, int decimals, std::string_view decimalSeparator);

// FormatFixed without the zeros that end its decimals, nor a point left
// bare: a bound or a setting as people write it ("100", "99.87", "0.1").
std::string FormatTrimmed(double value, int decimals, std::string_view decimalSeparator);

// `number` (a sign, digits, then perhaps a point and decimals) with its
// whole digits grouped by threes with commas, as a limit in a message is
// written: "10,000,000", "-100,000", "1,000.5".
std::string GroupThousands(std::string number);

// The plain digit-by-digit form of FormatFixed: its reference, and its path
// wherever the fast one is in doubt.
std::string FormatFixedExact(double value, int decimals, std::string_view decimalSeparator);

}  // namespace vaporin::text
