// A result as text: with the window's decimals, or as the shortest decimal
// that reads back as the same double.
#pragma once

#include <string>
#include <string_view>

namespace vaporin::cli {

enum class Digits { kDisplay, kFull };

// `decimals` serves kDisplay; kFull gives the shortest round-trip form
// ("0.009871822", "1e+20"), both with `separator` for the decimal point.
std::string ValueText(double value, int decimals, Digits digits, std::string_view separator);

}  // namespace vaporin::cli
