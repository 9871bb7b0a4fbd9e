/*
 * Finds the unit a column's header or the user's choice states, and converts numbers of such a
 * column. The unit text is taken first, then ColumnUnit checks it against the quantity; an empty
 * text stands for the run's default throughout.
 */
#include "rows/header_units.h"

#include <charconv>
#include <optional>

#include "rows/extra_quantities.h"
#include "rows/columns_error.h"
#include "rows/quantities.h"
#include "text/ascii_text.h"
#include "text/message_catalog.h"

namespace vaporin::rows {
namespace {

// The longest shortest round-trip text of a double: sign, 17 digits, point,
// exponent.
constexpr std::size_t kShortestDoubleChars = 32;

}  // namespace

std::string HeaderUnitText(std::string_view header) {
  header = text::TrimSpaces(header);
  if (!header.empty() && (header.back() == ']' || header.back() == ')')) {
    const std::size_t open = header.rfind(header.back() == ']' ? '[' : '(');
    // For "DB[K]" the bracket is at 2 of 5 characters, leaving 1 for the unit. Empty brackets give
    // an empty text; a missing opening mark falls through to ReadHeaderName.
    if (open != std::string_view::npos)
      return std::string(text::TrimSpaces(header.substr(open + 1, header.size() - open - 2)));
  }
  return ReadHeaderName(header).unit;
}

Unit ColumnUnit(int quantity, const std::string& unitText, const std::string& where) {
  if (unitText.empty()) return Unit::kRunDefault;
  const std::optional<Unit> unit = UnitNamed(quantity, unitText);
  if (!unit) {
    throw ColumnsError(text::Fill(text::Tr("{1}: unknown unit \"{2}\"; {3} is read in {4}"),
                                  {where, unitText, EntryName(quantity),
                                   UnitsUnderstood(quantity)}));
  }
  return *unit;
}

Unit ChosenColumnUnit(int quantity, std::string_view choice, std::string_view header,
                      const std::string& where) {
  std::string unitText = HeaderUnitText(choice);
  // The header is consulted only when the choice states no unit, so "DB[°F]" wins over a header in
  // K.
  if (unitText.empty()) unitText = HeaderUnitText(header);
  return ColumnUnit(quantity, unitText, where);
}

Converted NumberInUnit(double value, Unit unit) {
  char text[kShortestDoubleChars];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  // to_chars writes a point in any locale, which is why "." is passed as the separator below.
  const std::string_view shortest =
      ec == std::errc() ? std::string_view(text, static_cast<std::size_t>(end - text))
                        : std::string_view();
  return ToCalculatorUnit(EnteredExactly(shortest, ".", value), unit);
}

}  // namespace vaporin::rows
