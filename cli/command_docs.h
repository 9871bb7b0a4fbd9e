// The manual pages and the bash completion of vaporin-calc and vaporin-chart,
// written from the command table (text/command_table.h) that their parsers
// are built from, so that the three list the same commands and options.
#pragma once

#include <string>
#include <string_view>

#include "text/message_catalog.h"

namespace vaporin::cli {

// The manual page (roff, section 1) of `program`: "vaporin-calc", with its
// commands, or "vaporin-chart". Text outside ASCII is written as groff's
// \[uXXXX] escapes, so that the page reads the same under any locale.
// std::logic_error for another name. Its texts are in `language`, the
// option names, values and examples as typed.
std::string ManPage(std::string_view program, text::Language language = text::Language::kEnglish);

// Text for roff: backslashes and minus signs escaped, every character past
// ASCII as groff's \[uXXXX], and a line never starting with a control
// character.
std::string Roff(std::string_view s);

// A bash completion script for both programs: commands, options, and the
// values of options (formats, quantities, pressure and altitude units, files).
std::string BashCompletion();

}  // namespace vaporin::cli
