// The command-line parser's checks and errors in the run's language: a value
// outside a range with its bounds as they are shown ("0 to 3"), a word none
// of the choices with the choices listed plainly, and every error the parser
// throws put into the catalogue's words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

namespace vaporin::text {

// `value` in its shortest form that reads back the same ("0", "3", "0.5").
std::string BoundText(double value);

// "VALUE is not from LO to HI" for a value outside [lo, hi], in the run's
// language; the check takes numbers as the option does (integers for an
// integer option).
CLI::Validator RangeCheck(double lo, double hi);

// "\"WORD\" is none of a, b, c" for a word not among `choices`.
CLI::Validator ChoiceCheck(std::vector<std::string> choices);

// The text of a parse error in the run's language: the parser's English
// forms put into the catalogue's, the option names and values kept.
std::string ParseErrorText(const CLI::ParseError& error);

}  // namespace vaporin::text
