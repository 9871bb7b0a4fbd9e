#include "cli/one_state.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "cli/value_text.h"
#include "rows/csv_reader.h"
#include "engine/arithmetic_error.h"
#include "rows/extra_quantities.h"
#include "rows/system_units.h"
#include "text/message_catalog.h"
#include "text/number_reading.h"

namespace vaporin::cli {

using rows::AppendCsvField;
using rows::ColumnHeader;
using rows::kQuantities;
using rows::StatusOf;
using rows::UnitOf;
using rows::WarningOf;

rows::EnteredPair ReadStates(const std::vector<std::string>& states, std::string_view separator,
                             bool dewPoint, text::UnitSystem system) {
  int indices[2] = {0, 0};
  double values[2] = {0, 0};
  rows::Unit units[2] = {rows::Unit::kRunDefault, rows::Unit::kRunDefault};
  for (std::size_t k = 0; k < 2; ++k) {
    const std::string& state = states.at(k);
    const std::size_t equals = state.find('=');
    if (equals == std::string::npos) {
      throw StateUsageError(text::Fill(text::Tr("\"{1}\" is no NAME=VALUE state"), {state}));
    }
    const std::string name = state.substr(0, equals);
    const std::optional<int> index =
        dewPoint ? rows::EntryQuantityNamed(name) : rows::QuantityNamed(name);
    if (!index) {
      throw StateUsageError(text::Fill(
          dewPoint ? text::Tr("unknown quantity \"{1}\"; use DB, RH, X, H, WB, V or DP")
                   : text::Tr("unknown quantity \"{1}\"; use DB, RH, X, H, WB or V"),
          {name}));
    }
    text::NumberProblem problem;
    const std::optional<double> value =
        text::ReadNumber(state.substr(equals + 1), separator, problem);
    if (!value) {
      const std::string_view pattern = problem == text::NumberProblem::kTooLarge
                                           ? text::Tr("{1}: \"{2}\" is too large a number")
                                           : text::Tr("{1}: \"{2}\" is not a number");
      throw StateUsageError(text::Fill(pattern, {name, state.substr(equals + 1)}));
    }
    if (k == 1 && *index == indices[0]) {
      throw StateUsageError(text::Fill(text::Tr("{1} given twice"), {rows::EntryName(*index)}));
    }
    indices[k] = *index;
    values[k] = *value;
    if (const rows::Unit unit = rows::EntryUnitIn(system, *index); unit != rows::Unit::kRunDefault) {
      try {
        const rows::Converted converted = rows::ToCalculatorUnit(
            rows::EnteredExactly(state.substr(equals + 1), separator, *value), unit);
        values[k] = converted.value;
        units[k] = converted.unit;
      } catch (const ArithmeticError&) {
        throw StateUsageError(text::Fill(text::Tr("{1}: \"{2}\" is too large a number"),
                                         {name, state.substr(equals + 1)}));
      }
    }
  }
  return rows::FormPair(indices[0], values[0], units[0], indices[1], values[1], units[1]);
}

std::string StateOutput(const rows::RowResult& result, Format format, Digits digits,
                        std::string_view separator, text::UnitSystem system,
                        const std::vector<int>& extras) {
  std::string out;
  const auto value = [&](int q, std::string_view sep) {
    return ValueText(rows::ResultIn(system, q, result.values[q]), rows::DecimalsIn(system, q),
                     digits, sep);
  };
  const auto extra = [&](int e, std::string_view sep) {
    return ValueText(rows::ExtraIn(system, e, result.extras[e]), rows::ExtraDecimalsIn(system, e),
                     digits, sep);
  };
  switch (format) {
    case Format::kText:
      for (int q = 0; q < 6; ++q) {
        const std::string_view name = kQuantities[q].name;
        out += name;
        out.append(4 - name.size(), ' ');
        out += value(q, separator);
        out += ' ';
        out += UnitOf(q, system);
        out += '\n';
      }
      for (int e : extras) {
        const std::string_view name = rows::kExtraQuantities[e].name;
        out += name;
        out.append(name.size() < 4 ? 4 - name.size() : 1, ' ');
        out += extra(e, separator);
        out += ' ';
        out += rows::ExtraUnitOf(e, system);
        out += '\n';
      }
      break;
    case Format::kCsv:
    case Format::kTsv: {
      const char delimiter = format == Format::kCsv ? ',' : '\t';
      for (int q = 0; q < 6; ++q) {
        AppendCsvField(out, ColumnHeader(q, system), delimiter);
        out += delimiter;
      }
      for (int e : extras) {
        AppendCsvField(out, rows::ExtraColumnHeader(e, system), delimiter);
        out += delimiter;
      }
      out += "status\n";
      for (int q = 0; q < 6; ++q) {
        AppendCsvField(out, value(q, separator), delimiter);
        out += delimiter;
      }
      for (int e : extras) {
        AppendCsvField(out, extra(e, separator), delimiter);
        out += delimiter;
      }
      AppendCsvField(out, StatusOf(result), delimiter);
      out += '\n';
      break;
    }
    case Format::kJson:
    case Format::kJsonLines: {
      // JSON numbers always have a full stop; the display digits are the
      // shown text read back.
      nlohmann::ordered_json object;
      for (int q = 0; q < 6; ++q) {
        const std::optional<double> shown = text::ReadNumber(value(q, "."), ".");
        object[std::string(kQuantities[q].name)] =
            shown ? nlohmann::json(*shown) : nlohmann::json();
      }
      for (int e : extras) {
        const std::optional<double> shown = text::ReadNumber(extra(e, "."), ".");
        object[std::string(rows::kExtraQuantities[e].name)] =
            shown ? nlohmann::json(*shown) : nlohmann::json();
      }
      // H's unit always; in IP every quantity's whose unit is not the
      // calculator's own.
      for (int q = 0; q < 6; ++q) {
        if (q == kH || (system == text::UnitSystem::kIP && q != kRH))
          object[std::string(kQuantities[q].name) + "_unit"] = UnitOf(q, system);
      }
      for (int e : extras) {
        object[std::string(rows::kExtraQuantities[e].name) + "_unit"] = rows::ExtraUnitOf(e, system);
      }
      object["status"] = StatusOf(result);
      if (const std::string warning = WarningOf(result); !warning.empty())
        object["warning"] = warning;
      out = object.dump() + "\n";
      break;
    }
  }
  return out;
}

}  // namespace vaporin::cli
