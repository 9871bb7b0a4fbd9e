// Reading a typed or pasted number, with an explicit decimal separator. Plain
// C++ over UTF-8 text: the window and the command line read the same way.
#pragma once

#include <optional>
#include <string_view>

namespace vaporin::text {

// Reads UTF-8 `text` as a number: white space, optional sign, digits with at
// most one `decimalSeparator`, optional exponent ("E" or "e", optional sign,
// digits that may be missing), white space. What an input method for Japanese
// types reads as its ASCII form: full-width digits, signs and exponent
// letter, and the full-width point or comma where the separator is "." or
// ","; U+2212 MINUS SIGN is a minus. White space is any Unicode white space
// (tab, newline, no-break space, ideographic space...). An empty separator
// accepts no separator at all. Returns nullopt when the text is not a number
// or is too large for a double; a value too small reads as 0.
std::optional<double> ReadNumber(std::string_view text, std::string_view decimalSeparator);

// Why a text did not read as a number.
enum class NumberProblem { kNone, kNotANumber, kTooLarge };

// As above, and says in `problem` why a text did not read: kTooLarge for a
// well-formed number beyond the range of a double, such as "1e400".
std::optional<double> ReadNumber(std::string_view text, std::string_view decimalSeparator,
                                 NumberProblem& problem);

// ReadNumber without its shortcut for short plain decimals ("25.3",
// "-0.125"): every text through the general conversion. The same result for
// every text; kept as the reference the shortcut is tested against.
std::optional<double> ReadNumberInFull(std::string_view text, std::string_view decimalSeparator,
                                       NumberProblem& problem);

// The value of a short plain decimal (ASCII sign, at most 19 digits, the
// single-byte `decimalSeparator`, nothing else) in extended precision,
// correctly rounded to its 64-bit significand: the value a correctly rounding
// reader of long doubles gives its text. nullopt for every other text.
std::optional<long double> ReadShortDecimalExtended(std::string_view text,
                                                    std::string_view decimalSeparator);

// The number a text holds, in extended precision where the text reads as
// exactly `read` (what ReadNumber gave) with `separator` as the decimal
// point; `read` itself otherwise. A conversion then starts from what the
// user typed, not from its nearest double: 298.15 K is exactly 25 °C.
long double EnteredExactly(std::string_view cell, std::string_view separator, double read);
// The same without the shortcut for short plain decimals: the text rebuilt
// and read by the library. Its reference in the tests.
long double EnteredExactlyInFull(std::string_view cell, std::string_view separator, double read);

}  // namespace vaporin::text
