#include "modes/mode_summary.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "text/message_catalog.h"
#include "text/number_format.h"
#include "text/number_reading.h"

namespace vaporin::modes {
namespace {

// Shown decimals: hours of a logging interval to the tenth, energy to the
// tenth of a kWh, water to the litre.
constexpr int kHourDecimals = 1;
constexpr int kEnergyDecimals = 1;
constexpr int kWaterDecimals = 3;
constexpr double kKgPerCubicMetre = 1000;  // of water

struct Table {
  const char* name;
  int decimals;
  double (*value)(const ModeTally&);
};

constexpr Table kTables[] = {
    {"hours", kHourDecimals, [](const ModeTally& t) { return t.hours; }},
    {"coil_kWh", kEnergyDecimals, [](const ModeTally& t) { return t.coilKWh; }},
    {"heating_kWh", kEnergyDecimals, [](const ModeTally& t) { return t.heatingKWh; }},
    {"humidifier_m3", kWaterDecimals, [](const ModeTally& t) { return t.humidifierKg / kKgPerCubicMetre; }},
    {"evaporative_m3", kWaterDecimals, [](const ModeTally& t) { return t.evaporativeKg / kKgPerCubicMetre; }},
};

std::string Number(double value, int decimals, const std::string& separator = ".") {
  return text::FormatFixed(value, decimals, separator);
}

std::string Padded(std::string text, std::size_t width) {
  // Widths count characters: the texts here are ASCII or Japanese words,
  // whose UTF-8 bytes are counted as one column each byte triple.
  std::size_t shown = 0;
  for (unsigned char c : text) shown += (c & 0xC0) != 0x80;
  if (shown < width) text.insert(0, width - shown, ' ');
  return text;
}

}  // namespace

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
  const auto modeName = [](int m) {
    return m == kUnservedColumn ? std::string(text::Tr("no mode")) : std::string(ModeName(static_cast<Mode>(m)));
  };
  std::string out;
  for (const CaseSummary& c : summary.cases) {
    double served = 0;
    for (const ModeTally& t : c.totals.byMode) served += t.hours;
    out += text::Fill(text::Tr("{1}: {2} hours served, {3} hours no mode served"),
                      {c.name, Number(served, kHourDecimals, separator),
                       Number(c.totals.unservedHours, kHourDecimals, separator)}) +
           "\n";
    std::vector<std::string> head;
    for (const Table& table : kTables) head.emplace_back(table.name);
    out += row("", head, kWidth);
    for (int m = 0; m <= kModeCount; ++m) {
      std::vector<std::string> cells;
      for (const Table& table : kTables) {
        const bool hours = std::string_view(table.name) == "hours";
        if (m == kUnservedColumn) {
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
    for (int m = 0; m <= kModeCount; ++m) {
      std::vector<std::string> cells;
      for (const auto& byMode : c.totals.hoursByMonth) cells.push_back(Number(byMode[m], kHourDecimals, separator));
      out += row("  " + modeName(m), cells, kMonthWidth);
    }
  }
  return out;
}

std::string SummaryCsv(const RunSummary& summary) {
  std::string out = "case,table,row";
  for (int m = 0; m < kModeCount; ++m) out += "," + std::string(ModeName(static_cast<Mode>(m)));
  out += ",unserved\n";
  for (const CaseSummary& c : summary.cases) {
    const auto start = [&](const char* table, const std::string& row) {
      // Case names hold no delimiter, quote or line end (the file's reading
      // refuses them): a cell as it stands.
      out += c.name + "," + table + "," + row;
    };
    for (const Table& table : kTables) {
      start(table.name, "");
      for (const ModeTally& t : c.totals.byMode) out += "," + Number(table.value(t), table.decimals);
      out += ",";
      if (std::string_view(table.name) == "hours") out += Number(c.totals.unservedHours, kHourDecimals);
      out += "\n";
    }
    for (int month = 0; month < 12; ++month) {
      start("month", std::to_string(month + 1));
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
    const std::optional<double> v = text::ReadNumber(Number(value, decimals), ".");
    return v ? Json(*v) : Json();
  };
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
      for (const Table& table : kTables) mode[table.name] = shown(table.value(c.totals.byMode[m]), table.decimals);
      modes[std::string(ModeName(static_cast<Mode>(m)))] = mode;
    }
    block["modes"] = modes;
    block["unserved_hours"] = shown(c.totals.unservedHours, kHourDecimals);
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
  return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace vaporin::modes
