// Number text of the fields on Qt's strings: reading a typed number and
// showing a result with a fixed count of decimals, through the plain C++ core
// that the command line uses too. Both take the decimal separator explicitly;
// the process locale is never consulted implicitly.
#pragma once

#include <optional>

#include <QString>

namespace vaporin::platform {

// The user's decimal separator (QLocale::system()), "." when it names none.
QString UserDecimalSeparator();

// Reads `text` as a number: white space, optional sign, digits with at most
// one `decimalSeparator`, optional exponent, white space; full-width forms
// read as ASCII (text::ReadNumber). Returns nullopt when the text is not a
// number or is too large for a double; a value too small reads as 0.
std::optional<double> ReadNumber(const QString& text, const QString& decimalSeparator);

// Shows `value` with exactly `decimals` decimals ("0.00" style): the correctly
// rounded 18-significant-digit decimal, then halves away from zero, no "-0.00";
// magnitudes from 1e18 up in the general form with 15 significant digits.
QString FormatFixed(double value, int decimals, const QString& decimalSeparator);

}  // namespace vaporin::platform
