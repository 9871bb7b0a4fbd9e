#include "rows/input_columns.h"

#include <optional>

#include "rows/extra_quantities.h"
#include "rows/header_units.h"
#include "rows/pressure_entry.h"
#include "rows/quantities.h"
#include "rows/result_columns.h"
#include "text/ascii_text.h"
#include "text/message_catalog.h"

namespace vaporin::rows {
namespace {

std::string_view PickHint() {
  return text::Tr("; name the two inputs with --columns NAME=COLUMN,NAME=COLUMN");
}

std::string ColumnPlace(const std::string& file, std::size_t k, const std::string& name) {
  return text::Fill(text::Tr("{1}: line 1: column {2} \"{3}\""), {file, std::to_string(k + 1), name});
}

InputColumns ChosenColumns(const CsvRecord& header, const std::string& file,
                           const std::vector<ColumnChoice>& chosen) {
  InputColumns layout;
  layout.names = header.fields;
  for (std::size_t m = 0; m < 2; ++m) {
    const ColumnChoice& choice = chosen[m];
    const std::optional<int> named =
        EntryQuantityNamed(text::TrimSpaces(std::string_view(choice.quantity).substr(
            0, choice.quantity.find_first_of("[("))));
    if (!named) {
      throw ColumnsError(text::Fill(text::Tr("--columns: \"{1}\" is none of DB, RH, X, H, WB, V, DP"),
                                    {choice.quantity}));
    }
    if (m == 1 && *named == layout.quantities[0]) {
      throw ColumnsError(
          text::Fill(text::Tr("--columns: {1} given twice"), {EntryName(*named)}));
    }
    // The header itself, or its name without the unit.
    std::optional<std::size_t> found;
    for (std::size_t k = 0; k < header.fields.size() && !found; ++k) {
      if (text::TrimSpaces(header.fields[k]) == text::TrimSpaces(choice.column)) found = k;
    }
    for (std::size_t k = 0; k < header.fields.size() && !found; ++k) {
      const std::string_view field = text::TrimSpaces(header.fields[k]);
      const std::size_t open = field.find_last_of("[(");
      if (open != std::string_view::npos && text::TrimSpaces(field.substr(0, open)) == text::TrimSpaces(choice.column))
        found = k;
    }
    if (!found) {
      throw ColumnsError(text::Fill(text::Tr("{1}: line 1: no column \"{2}\" for {3} (--columns)"),
                                    {file, choice.column, EntryName(*named)}));
    }
    layout.columns[m] = static_cast<int>(*found);
    layout.quantities[m] = *named;
    layout.units[m] = ChosenColumnUnit(*named, choice.quantity, header.fields[*found],
                                       ColumnPlace(file, *found, header.fields[*found]));
  }
  if (layout.columns[0] == layout.columns[1]) {
    throw ColumnsError(text::Fill(text::Tr("--columns: both inputs name column \"{1}\""),
                                  {header.fields[static_cast<std::size_t>(layout.columns[0])]}));
  }
  return layout;
}

// The total-pressure column ("P", "P[hPa]"), if the header has one; with
// `inputsChosen` a column picked as an input is none.
void FindPressureColumn(const CsvRecord& header, const std::string& file,
                        const std::vector<bool>& earlier, bool inputsChosen,
                        InputColumns& layout) {
  for (std::size_t k = 0; k < header.fields.size(); ++k) {
    if (earlier[k] || !NamesPressureColumn(header.fields[k])) continue;
    const int at = static_cast<int>(k);
    if (inputsChosen && (at == layout.columns[0] || at == layout.columns[1])) continue;
    const std::optional<PressureUnit> unit = PressureColumnUnit(header.fields[k]);
    if (!unit) {
      throw ColumnsError(text::Fill(text::Tr("{1}: unknown pressure unit; use kPa, hPa, Pa, "
                                             "mmHg, inHg, psi or atm"),
                                    {ColumnPlace(file, k, header.fields[k])}));
    }
    if (layout.pressureColumn >= 0) {
      throw ColumnsError(text::Fill(text::Tr("{1}: line 1: columns {2} and {3} both name the "
                                             "pressure P"),
                                    {file, std::to_string(layout.pressureColumn + 1),
                                     std::to_string(k + 1)}));
    }
    layout.pressureColumn = static_cast<int>(k);
    layout.pressureUnit = *unit;
  }
}

}  // namespace

std::vector<ColumnChoice> ParseColumnChoices(std::string_view text) {
  std::vector<ColumnChoice> choices;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = text.substr(start, end - start);
    const std::size_t equals = part.find('=');
    if (equals == std::string_view::npos || text::TrimSpaces(part.substr(0, equals)).empty() ||
        text::TrimSpaces(part.substr(equals + 1)).empty()) {
      throw ColumnsError(text::Fill(
          text::Tr("--columns: \"{1}\" is not NAME=COLUMN, for example DB=Temp_1,RH=Hum_1"),
          {part}));
    }
    choices.push_back({std::string(text::TrimSpaces(part.substr(0, equals))),
                       std::string(text::TrimSpaces(part.substr(equals + 1)))});
    start = end + 1;
  }
  if (choices.size() != 2) {
    throw ColumnsError(std::string(
        text::Tr("--columns: give exactly two inputs, for example DB=Temp_1,RH=Hum_1")));
  }
  return choices;
}

InputColumns FindInputColumns(const CsvRecord& header, const std::string& file,
                              const std::vector<ColumnChoice>& chosen) {
  const std::vector<bool> earlier = EarlierResultColumns(header.fields);
  InputColumns layout;
  if (chosen.size() == 2) {
    layout = ChosenColumns(header, file, chosen);
    FindPressureColumn(header, file, earlier, true, layout);
    return layout;
  }
  layout.names = header.fields;
  FindPressureColumn(header, file, earlier, false, layout);
  int found = 0;
  std::string foundNames;
  for (std::size_t k = 0; k < header.fields.size(); ++k) {
    if (earlier[k] || static_cast<int>(k) == layout.pressureColumn) continue;
    const std::optional<int> entry = EntryQuantityOfHeader(header.fields[k]);
    if (!entry) continue;
    const int q = *entry;
    const Unit unit =
        ColumnUnit(q, HeaderUnitText(header.fields[k]), ColumnPlace(file, k, header.fields[k]));
    for (int m = 0; m < found && m < 2; ++m) {
      if (layout.quantities[m] == q) {
        throw ColumnsError(
            text::Fill(text::Tr("{1}: line 1: columns {2} and {3} both name {4}"),
                       {file, std::to_string(layout.columns[m] + 1), std::to_string(k + 1),
                        EntryName(q)}) +
            std::string(PickHint()));
      }
    }
    if (found < 2) {
      layout.columns[found] = static_cast<int>(k);
      layout.quantities[found] = q;
      layout.units[found] = unit;
    }
    foundNames += (found ? ", " : "") + header.fields[k];
    ++found;
  }
  if (found != 2) {
    // The columns seen, so that the user can name two of them.
    std::string seen;
    for (const std::string& name : header.fields) seen += (seen.empty() ? "\"" : ", \"") + name + "\"";
    const std::string message =
        found == 0 ? text::Fill(text::Tr("{1}: line 1: the header must name exactly two input "
                                         "columns of DB, RH, X, H, WB, V; found none among {2}"),
                                {file, seen})
                   : text::Fill(text::Tr("{1}: line 1: the header must name exactly two input "
                                         "columns of DB, RH, X, H, WB, V; found {2}"),
                                {file, foundNames});
    throw ColumnsError(message + std::string(PickHint()));
  }
  return layout;
}

}  // namespace vaporin::rows
