// The shown text of an error message, the same in the window's error box and
// on the command line.
#pragma once

#include <string>
#include <string_view>

namespace vaporin::text {

// `message` (UTF-8) with "." appended when its last character sorts after
// "." ("Floating point overflow.").
std::string ErrorText(std::string_view message);

}  // namespace vaporin::text
