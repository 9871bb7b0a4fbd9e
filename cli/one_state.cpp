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
