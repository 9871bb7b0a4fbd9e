// Whether a file's first bytes begin UTF-8 text, as every file the programs
// read must: a file saved as UTF-16 or UTF-32 (as some spreadsheets and
// editors do), or with its byte-order mark written twice, would otherwise be
// read as text whose first word is garbled ("found none" columns, a JSON
// syntax error at byte 1) with no word of the real fault.
#pragma once

#include <string>
#include <string_view>

#include "text/message_catalog.h"

namespace vaporin::text {

// Why a file that begins with `start` (its first bytes, at least four where
// it has them) is no UTF-8 text, in `language`: "the file is UTF-16: save it
// as UTF-8", or the doubled byte-order mark named; empty when it may be.
std::string_view EncodingProblem(std::string_view start, Language language);

// The length of the valid UTF-8 sequence at the start of `s` (no overlong
// form, surrogate or code point past U+10FFFF), 0 if there is none.
std::size_t Utf8SequenceLength(std::string_view s);

// Whether all of `s` is UTF-8.
bool IsUtf8(std::string_view s);

// `s` read as Windows-1252, the code page spreadsheets on Western Windows
// save in, as UTF-8: 0xB0 is "°"; the five bytes the code page leaves
// undefined become U+FFFD.
std::string Windows1252AsUtf8(std::string_view s);

}  // namespace vaporin::text
