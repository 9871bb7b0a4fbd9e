#include "chart/chart_zone_stats.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "text/message_catalog.h"

namespace vaporin::chart {
namespace {

void Count(ZoneTally& t, double hours) {
  ++t.rows;
  t.hours += hours;
}

std::string Hours(double h, char separator) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", h);
  std::string text = buffer;
  for (char& c : text)
    if (c == '.') c = separator;
  return text;
}

}  // namespace

std::string_view MonthName(int month) {
  static constexpr std::string_view kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return text::Tr(kMonths[month - 1]);
}

namespace {

// The sides in the order the tables give them.
std::array<const ZoneTally*, 5> Sides(const ZoneStats& z) {
  return {&z.inside, &z.above, &z.below, &z.colder, &z.warmer};
}
const char* const kSideKeys[5] = {"inside", "above", "below", "colder", "warmer"};

}  // namespace

std::vector<ZoneValues> ValuesOfPoints(const MoistAirState& constants,
                                       const std::vector<DataPoint>& points) {
  std::vector<ZoneValues> values;
  values.reserve(points.size());
  for (const DataPoint& p : points)
    values.push_back(ValuesOf(constants, p.db, p.x, p.rh, p.h, p.wb));
  return values;
}

DataStats ZoneStatistics(const std::vector<Zone>& zones, const std::vector<DataPoint>& points,
                         const std::vector<ZoneValues>& values, double hoursPerRow) {
  DataStats stats;
  stats.hoursPerRow = hoursPerRow;
  for (const Zone& zone : zones) stats.zones.push_back(ZoneStats{zone.Name(), {}, {}, {}, {}, {}, {}});
  for (std::size_t i = 0; i < points.size() && i < values.size(); ++i) {
    const DataPoint& p = points[i];
    const bool month = p.month >= 1 && p.month <= 12;
    Count(stats.all, hoursPerRow);
    if (month) {
      stats.hasMonths = true;
      Count(stats.byMonth[p.month - 1], hoursPerRow);
    }
    for (std::size_t z = 0; z < zones.size(); ++z) {
      ZoneStats& out = stats.zones[z];
      switch (zones[z].SideOf(values[i])) {
        case ZoneSide::kInside:
          Count(out.inside, hoursPerRow);
          if (month) Count(out.insideByMonth[p.month - 1], hoursPerRow);
          break;
        case ZoneSide::kAbove:
          Count(out.above, hoursPerRow);
          break;
        case ZoneSide::kBelow:
          Count(out.below, hoursPerRow);
          break;
        case ZoneSide::kColder:
          Count(out.colder, hoursPerRow);
          break;
        case ZoneSide::kWarmer:
          Count(out.warmer, hoursPerRow);
          break;
      }
    }
  }
  return stats;
}

std::string StatisticsTsv(const DataStats& stats, char separator) {
  std::string out(text::Tr(
      "Zone\tInside (rows)\tInside (hours)\tAbove, moister (rows)\tBelow, drier (rows)\t"
      "Colder (rows)\tWarmer (rows)\tInside (%)\n"));
  for (const ZoneStats& z : stats.zones) {
    const double share = stats.all.rows == 0 ? 0 : 100.0 * z.inside.rows / stats.all.rows;
    out += z.name + '\t' + std::to_string(z.inside.rows) + '\t' + Hours(z.inside.hours, separator) +
           '\t' + std::to_string(z.above.rows) + '\t' + std::to_string(z.below.rows) + '\t' +
           std::to_string(z.colder.rows) + '\t' + std::to_string(z.warmer.rows) + '\t' +
           Hours(share, separator) + '\n';
  }
  const std::string all(text::Tr("All"));
  out += all + '\t' + std::to_string(stats.all.rows) + '\t' + Hours(stats.all.hours, separator) +
         "\t\t\t\t\t\n";
  if (!stats.hasMonths) return out;
  out += '\n';
  out += text::Tr("Rows inside the zone (by month)");
  for (int m = 1; m <= 12; ++m) {
    out += '\t';
    out += MonthName(m);
  }
  out += '\n';
  for (const ZoneStats& z : stats.zones) {
    out += z.name;
    for (const ZoneTally& t : z.insideByMonth) out += '\t' + std::to_string(t.rows);
    out += '\n';
  }
  out += all;
  for (const ZoneTally& t : stats.byMonth) out += '\t' + std::to_string(t.rows);
  out += '\n';
  return out;
}

std::string StatisticsCsv(const DataStats& stats) {
  std::string out = "zone,side,rows,hours\n";
  const auto quoted = [](const std::string& name) {
    std::string q = "\"";
    for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + '"';
  };
  for (const ZoneStats& z : stats.zones) {
    const auto sides = Sides(z);
    for (int i = 0; i < 5; ++i)
      out += quoted(z.name) + ',' + kSideKeys[i] + ',' + std::to_string(sides[i]->rows) + ',' +
             Hours(sides[i]->hours, '.') + '\n';
    if (stats.hasMonths)
      for (int m = 0; m < 12; ++m)
        out += quoted(z.name) + ",inside-month-" + std::to_string(m + 1) + ',' +
               std::to_string(z.insideByMonth[m].rows) + ',' +
               Hours(z.insideByMonth[m].hours, '.') + '\n';
  }
  out += "\"\",all," + std::to_string(stats.all.rows) + ',' + Hours(stats.all.hours, '.') + '\n';
  return out;
}

namespace {

// Hours as a JSON number with the decimals the CSV shows them with.
double JsonHours(double h) { return std::strtod(Hours(h, '.').c_str(), nullptr); }

}  // namespace

std::string StatisticsJson(const DataStats& stats) {
  nlohmann::ordered_json root;
  root["rows"] = stats.all.rows;
  root["hours"] = JsonHours(stats.all.hours);
  root["hours_per_row"] = stats.hoursPerRow;
  auto& zones = root["zones"] = nlohmann::ordered_json::array();
  for (const ZoneStats& z : stats.zones) {
    nlohmann::ordered_json zone;
    zone["name"] = z.name;
    const auto sides = Sides(z);
    for (int i = 0; i < 5; ++i) zone[kSideKeys[i]] = {{"rows", sides[i]->rows}, {"hours", JsonHours(sides[i]->hours)}};
    if (stats.hasMonths) {
      auto& months = zone["inside_by_month"] = nlohmann::ordered_json::array();
      for (const ZoneTally& t : z.insideByMonth) months.push_back(t.rows);
    }
    zones.push_back(zone);
  }
  return root.dump(2) + '\n';
}

}  // namespace vaporin::chart
