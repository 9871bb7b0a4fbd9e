/*
 * Turns the sums of a run into a terminal table, CSV or JSON. The unit system of the run picks one
 * list of table entries, and all three writers loop over that list, so names, conversions and
 * decimals agree between the formats. The sums are kept in hours, kWh and kg and converted only as
 * a cell is written. The writers print totals as they get them, so Scaled has to be applied
 * beforehand, and once, when a row is worth other than one hour.
 */
#include "modes/mode_summary.h"

#include <optional>
#include <span>

#include <nlohmann/json.hpp>

#include "text/message_catalog.h"
#include "text/number_format.h"
#include "text/number_reading.h"

namespace vaporin::modes {
namespace {

// Shown decimals: hours of a logging interval to the tenth, energy to the
// tenth of a kWh (or of a kBtu), water to the litre (or the tenth of a US
// gallon, 0.38 L).
constexpr int kHourDecimals = 1;
constexpr int kEnergyDecimals = 1;
constexpr int kWaterDecimals = 3;
constexpr int kGallonDecimals = 1;
constexpr double kKgPerCubicMetre = 1000;  // of water
constexpr long double kLitresPerUsGallon = 3.785411784L;  // exact; 1 kg of water a litre

// kWh as kBtu: as the chain's batch gives them, the kW of each hour as
// Btu/h, per thousand.
double KiloBtuOfKilowattHours(double kWh) { return text::BtuPerHourOfKilowatts(kWh) / 1000; }

// Divides in long double and narrows once at the end. 100 kg gives 26.417..., shown as 26.4.
double GallonsOfKilograms(double kg) {
  return static_cast<double>(static_cast<long double>(kg) / kLitresPerUsGallon);
}

// One quantity per mode: its label, shown decimals and how to get it from a tally. The label is
// also compared with "hours" by the text and CSV writers to place the unserved hours, so renaming
// that entry would leave them blank.
struct Table {
  const char* name;
  int decimals;
  double (*value)(const ModeTally&);
};

// The order here is the column order of the text, the row order of the CSV and the key order of
// the JSON. 1500 kg of steam becomes 1.500.
constexpr Table kTables[] = {
    {"hours", kHourDecimals, [](const ModeTally& t) { return t.hours; }},
    {"coil_kWh", kEnergyDecimals, [](const ModeTally& t) { return t.coilKWh; }},
    {"heating_kWh", kEnergyDecimals, [](const ModeTally& t) { return t.heatingKWh; }},
    {"humidifier_m3", kWaterDecimals, [](const ModeTally& t) { return t.humidifierKg / kKgPerCubicMetre; }},
    {"evaporative_m3", kWaterDecimals, [](const ModeTally& t) { return t.evaporativeKg / kKgPerCubicMetre; }},
};

constexpr Table kInchPoundTables[] = {
    {"hours", kHourDecimals, [](const ModeTally& t) { return t.hours; }},
    {"coil_kBtu", kEnergyDecimals, [](const ModeTally& t) { return KiloBtuOfKilowattHours(t.coilKWh); }},
    {"heating_kBtu", kEnergyDecimals,
     [](const ModeTally& t) { return KiloBtuOfKilowattHours(t.heatingKWh); }},
    {"humidifier_gal", kGallonDecimals, [](const ModeTally& t) { return GallonsOfKilograms(t.humidifierKg); }},
    {"evaporative_gal", kGallonDecimals,
     [](const ModeTally& t) { return GallonsOfKilograms(t.evaporativeKg); }},
};

// The span views arrays of static storage, so it stays valid after the return. Any unit system
// other than kIP gets the kWh and m3 list.
std::span<const Table> TablesIn(text::UnitSystem units) {
  if (units == text::UnitSystem::kIP) return kInchPoundTables;
  return kTables;
}

std::string Number(double value, int decimals, const std::string& separator = ".") {
  return text::FormatFixed(value, decimals, separator);
}

std::string Padded(std::string text, std::size_t width) {
  // Widths count characters: the texts here are ASCII or Japanese words,
  // whose UTF-8 bytes are counted as one column each byte triple.
  std::size_t shown = 0;
  // Adds one for each byte that is not a UTF-8 continuation byte (10xxxxxx), so a three-byte
  // character counts once.
  for (unsigned char c : text) shown += (c & 0xC0) != 0x80;
  // The test also keeps the unsigned subtraction from wrapping; a text wider than its column is
  // left whole.
  if (shown < width) text.insert(0, width - shown, ' ');
  return text;
}

}  // namespace

// Every sum is linear in the hours of a row, so scaling afterwards equals tallying at the true
// interval, up to rounding: four rows with a 10 kW coil load tally 40 kWh, and at 0.25 h a row
// become 10 kWh. A new sum in YearTotals needs its own line here.
YearTotals Scaled(const YearTotals& t, double h) {
  YearTotals s = t;
  for (ModeTally& m : s.byMode) {
    m.hours *= h;
    m.coilKWh *= h;
    m.heatingKWh *= h;
    m.humidifierKg *= h;
    m.evaporativeKg *= h;
  }
  s.unservedHours *= h;
  for (auto& row : s.hoursByMonth) {
    for (double& v : row) v *= h;
  }
  for (auto& row : s.hoursByHourOfDay) {
    for (double& v : row) v *= h;
  }
  return s;
}

std::string SummaryText(const RunSummary& summary, const std::string& separator) {
  // One row a mode (and the hours no mode served): its totals, then its
  // hours month by month. The hours by hour of day are in the CSV and JSON.
  constexpr std::size_t kFirst = 22, kWidth = 16, kMonthWidth = 8;
  const auto row = [&](std::string first, const std::vector<std::string>& cells, std::size_t width) {
    first.resize(kFirst, ' ');
    for (const std::string& cell : cells) first += Padded(cell, width);
    return first + "\n";
  };
  // The unserved column is one past the last mode, so it must be caught before the cast to Mode.
  const auto modeName = [](int m) {
    return m == kUnservedColumn ? std::string(text::Tr("no mode")) : std::string(ModeName(static_cast<Mode>(m)));
  };
  const std::span<const Table> tables = TablesIn(summary.units);
  std::string out;
  for (const CaseSummary& c : summary.cases) {
    double served = 0;
    for (const ModeTally& t : c.totals.byMode) served += t.hours;
    out += text::Fill(text::Tr("{1}: {2} hours served, {3} hours no mode served"),
                      {c.name, Number(served, kHourDecimals, separator),
                       Number(c.totals.unservedHours, kHourDecimals, separator)}) +
           "\n";
    std::vector<std::string> head;
    for (const Table& table : tables) head.emplace_back(table.name);
    out += row("", head, kWidth);
    // Runs one step past the modes for the unserved row; byMode has no entry there, so the branch
    // below must come before the indexing.
    for (int m = 0; m <= kModeCount; ++m) {
      std::vector<std::string> cells;
      for (const Table& table : tables) {
        const bool hours = std::string_view(table.name) == "hours";
        if (m == kUnservedColumn) {
          // Only hours are summed for unserved rows, so the energy and water cells stay blank
          // instead of claiming zero.
          cells.push_back(hours ? Number(c.totals.unservedHours, kHourDecimals, separator) : "");
        } else {
          cells.push_back(Number(table.value(c.totals.byMode[m]), table.decimals, separator));
        }
      }
      out += row("  " + modeName(m), cells, kWidth);
    }
    std::vector<std::string> months;
    for (int month = 1; month <= 12; ++month) months.push_back(std::to_string(month));
    out += row(std::string(text::Tr("hours by month")), months, kMonthWidth);
    // Turns the stored month-by-mode array round: a line per mode, a column per month. Hours
    // without a month were never added to it, so a line can sum to less than the mode's total.
    for (int m = 0; m <= kModeCount; ++m) {
      std::vector<std::string> cells;
      for (const auto& byMode : c.totals.hoursByMonth) cells.push_back(Number(byMode[m], kHourDecimals, separator));
      out += row("  " + modeName(m), cells, kMonthWidth);
    }
  }
  return out;
}

// Each case gives 41 rows: 5 quantities, 12 months and 24 hours of day. Numbers keep the default
// "." separator, as a decimal comma would split a cell.
std::string SummaryCsv(const RunSummary& summary) {
  const std::span<const Table> tables = TablesIn(summary.units);
  std::string out = "case,table,row";
  for (int m = 0; m < kModeCount; ++m) out += "," + std::string(ModeName(static_cast<Mode>(m)));
  out += ",unserved\n";
  for (const CaseSummary& c : summary.cases) {
    const auto start = [&](const char* table, const std::string& row) {
      // Case names hold no delimiter, quote or line end (the file's reading
      // refuses them): a cell as it stands.
      out += c.name + "," + table + "," + row;
    };
    for (const Table& table : tables) {
      start(table.name, "");
      for (const ModeTally& t : c.totals.byMode) out += "," + Number(table.value(t), table.decimals);
      // The comma is written for every table, so rows without an unserved value still have the
      // header's number of cells.
      out += ",";
      if (std::string_view(table.name) == "hours") out += Number(c.totals.unservedHours, kHourDecimals);
      out += "\n";
    }
    for (int month = 0; month < 12; ++month) {
      start("month", std::to_string(month + 1));
      // The array already ends with the unserved hours, so this loop fills that last column too.
      for (double v : c.totals.hoursByMonth[month]) out += "," + Number(v, kHourDecimals);
      out += "\n";
    }
    for (int hour = 0; hour < 24; ++hour) {
      start("hour_of_day", std::to_string(hour));
      for (double v : c.totals.hoursByHourOfDay[hour]) out += "," + Number(v, kHourDecimals);
      out += "\n";
    }
  }
  return out;
}

std::string SummaryJson(const RunSummary& summary) {
  using Json = nlohmann::ordered_json;
  // Numbers in their shown rounding, as the CSV has them.
  const auto shown = [](double value, int decimals) {
    // Formatting and reading back makes the JSON number carry the CSV's digits: 12.3456 at one
    // decimal becomes 12.3. A text that does not read as a number becomes null.
    const std::optional<double> v = text::ReadNumber(Number(value, decimals), ".");
    return v ? Json(*v) : Json();
  };
  const std::span<const Table> tables = TablesIn(summary.units);
  Json root;
  root["source"] = summary.source;
  root["hours_per_row"] = summary.hoursPerRow;
  root["cases"] = Json::array();
  for (const CaseSummary& c : summary.cases) {
    Json block;
    block["name"] = c.name;
    Json modes = Json::object();
    for (int m = 0; m < kModeCount; ++m) {
      Json mode;
      for (const Table& table : tables) mode[table.name] = shown(table.value(c.totals.byMode[m]), table.decimals);
      modes[std::string(ModeName(static_cast<Mode>(m)))] = mode;
    }
    block["modes"] = modes;
    block["unserved_hours"] = shown(c.totals.unservedHours, kHourDecimals);
    // Names the columns of one month or hour row. The row's own place is its array index, so index
    // 0 is January in one list and hour 0 in the other.
    const auto byColumn = [&](const std::array<double, kModeCount + 1>& row) {
      Json o;
      for (int m = 0; m < kModeCount; ++m) o[std::string(ModeName(static_cast<Mode>(m)))] = shown(row[m], kHourDecimals);
      o["unserved"] = shown(row[kUnservedColumn], kHourDecimals);
      return o;
    };
    block["hours_by_month"] = Json::array();
    for (const auto& row : c.totals.hoursByMonth) block["hours_by_month"].push_back(byColumn(row));
    block["hours_by_hour_of_day"] = Json::array();
    for (const auto& row : c.totals.hoursByHourOfDay) block["hours_by_hour_of_day"].push_back(byColumn(row));
    root["cases"].push_back(block);
  }
  // With the replace handler, invalid UTF-8 in a name or source becomes U+FFFD; the default
  // handler would throw.
  return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace vaporin::modes
