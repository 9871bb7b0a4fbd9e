#include "chart/chart_zone_file.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/arithmetic_error.h"
#include "text/error_text.h"
#include "text/number_format.h"
#include "text/json_reading.h"
#include "text/message_catalog.h"
#include "text/text_encoding.h"
#include "zones/builtin_zones.h"

namespace vaporin::chart {
namespace {

using Json = nlohmann::json;

// A zone file's fault, already naming the file.
struct FileZoneError : ZoneError {
  using ZoneError::ZoneError;
};

[[noreturn]] void Fail(const std::string& file, const std::string& why) {
  throw FileZoneError(text::Fill(text::Tr("cannot read the zone file {1}: {2}"), {file, why}));
}

double Number(const Json& v, const std::string& file, const std::string& where) {
  if (!v.is_number()) Fail(file, text::Fill(text::Tr("{1} is not a number"), {where}));
  return v.get<double>();
}

std::string Count(std::size_t n) { return text::GroupThousands(std::to_string(n)); }

// "“name”: " and the message, in the run's language.
std::string Named(const std::string& name, std::string_view english,
                  std::initializer_list<std::string_view> more = {}) {
  return text::Fill(text::Tr("“{1}”: "), {name}) + text::Fill(text::Tr(english), more);
}

// `pointsSoFar`: the points of the zones before this one, counted on.
Zone ZoneOf(const Json& z, const std::string& file, std::size_t index,
            const MoistAirState& constants, std::size_t& pointsSoFar) {
  if (!z.is_object()) Fail(file, text::Fill(text::Tr("zone {1} is not an object"), {std::to_string(index + 1)}));
  std::string name = text::Fill(text::Tr("zone {1}"), {std::to_string(index + 1)});
  if (z.contains("name")) {
    if (!z["name"].is_string()) Fail(file, std::string(text::Tr("name is a string")));
    name = z["name"].get<std::string>();
  }
  if (z.contains("kind")) {
    if (z["kind"] != "pmv") Fail(file, Named(name, "kind is pmv alone (the PMV comfort zone)"));
    if (z.contains("points") || z.contains("axes") || z.contains("limits"))
      Fail(file, Named(name, "a zone of kind pmv has no points, axes or limits"));
    PmvZoneParameters p;
    const auto number = [&](const char* key, double& value) {
      if (z.contains(key)) value = Number(z[key], file, text::Fill(text::Tr("{2} of “{1}”"), {name, key}));
    };
    number("met", p.met);
    number("clo", p.clo);
    number("speed", p.speed);
    number("work", p.work);
    number("limit", p.limit);
    if (z.contains("tr") && !z["tr"].is_null()) p.radiant = Number(z["tr"], file, text::Fill(text::Tr("{2} of “{1}”"), {name, "tr"}));
    try {
      Zone zone = Zone::Pmv(name, p, constants);
      if (z.contains("note") && z["note"].is_string()) zone.SetNote(z["note"].get<std::string>());
      return zone;
    } catch (const ZoneError& e) {
      Fail(file, e.what());
    }
  }
  const bool polygon = z.contains("points") || z.contains("axes");
  if (polygon == z.contains("limits"))
    Fail(file, Named(name, "give either points and axes or limits"));
  try {
    if (polygon) {
      const Json& axes = z.value("axes", Json());
      if (!axes.is_array() || axes.size() != 2 || !axes[0].is_string() || !axes[1].is_string())
        Fail(file, Named(name, "axes are two quantities, as [\"DB\", \"RH\"]"));
      const auto a = ZoneQuantityNamed(axes[0].get<std::string>());
      const auto b = ZoneQuantityNamed(axes[1].get<std::string>());
      if (!a || !b) Fail(file, Named(name, "the axes are two of DB, X, RH, H, WB"));
      const Json& points = z.value("points", Json());
      if (!points.is_array()) Fail(file, Named(name, "points are [[a, b], ...]"));
      if (points.size() > kMostZonePoints)
        Fail(file, Named(name, "{1} vertices; a zone has at most {2}",
                         {Count(points.size()), Count(kMostZonePoints)}));
      pointsSoFar += points.size();
      if (pointsSoFar > kMostFilePoints)
        Fail(file, text::Fill(text::Tr("{2} vertices up to “{1}”; a file has at most {3}"),
                              {name, Count(pointsSoFar), Count(kMostFilePoints)}));
      std::vector<std::array<double, 2>> vertices;
      for (const Json& p : points) {
        if (!p.is_array() || p.size() != 2) Fail(file, Named(name, "a vertex is [a, b]"));
        const std::string where = text::Fill(text::Tr("a vertex of “{1}”"), {name});
        vertices.push_back({Number(p[0], file, where), Number(p[1], file, where)});
      }
      Zone zone = Zone::Polygon(name, *a, *b, std::move(vertices), constants);
      if (z.contains("note") && z["note"].is_string()) zone.SetNote(z["note"].get<std::string>());
      return zone;
    }
    const Json& limits = z["limits"];
    if (!limits.is_object()) Fail(file, Named(name, "limits are {\"DB\": [18, 27], ...}"));
    std::vector<ZoneLimit> list;
    for (const auto& [key, range] : limits.items()) {
      const auto q = ZoneQuantityNamed(key);
      if (!q) Fail(file, Named(name, "{1} is none of DB, X, RH, H, WB, DP", {key}));
      if (!range.is_array() || range.size() != 2)
        Fail(file, Named(name, "{1} is [lower, upper] (null for an open side)", {key}));
      ZoneLimit limit;
      limit.quantity = *q;
      const std::string where = text::Fill(text::Tr("{2} of “{1}”"), {name, key});
      if (!range[0].is_null()) limit.min = Number(range[0], file, where);
      if (!range[1].is_null()) limit.max = Number(range[1], file, where);
      list.push_back(limit);
    }
    Zone zone = Zone::Limits(name, std::move(list), constants);
    if (z.contains("note") && z["note"].is_string()) zone.SetNote(z["note"].get<std::string>());
    return zone;
  } catch (const FileZoneError&) {
    throw;
  } catch (const ZoneError& e) {
    Fail(file, e.what());
  } catch (const ArithmeticError& e) {
    // The ranges keep the relations inside the double range; should one
    // still fault, the zone is named with it.
    Fail(file, text::Fill(text::Tr("“{1}”: "), {name}) + std::string(text::Tr(text::ErrorText(e.what()))));
  }
}

}  // namespace

ZoneSet ReadZones(const std::string& json, const std::string& file,
                  const MoistAirState& constants) {
  if (json.size() > kLargestZoneFile)
    Fail(file, text::Fill(text::Tr("too large; a zone file has at most {1} bytes"),
                          {Count(kLargestZoneFile)}));
  const std::string_view encoding = text::EncodingProblem(json, text::MessageLanguage());
  if (!encoding.empty()) Fail(file, std::string(encoding));
  Json root;
  try {
    root = text::ParseJsonKeysOnce(json);
  } catch (const text::JsonKeyTwice& e) {
    Fail(file, text::Fill(text::Tr("key \"{1}\" twice in {2}"),
                          {e.Key(), e.Place().empty() ? std::string(text::Tr("the top level")) : e.Place()}));
  } catch (const Json::parse_error& e) {
    Fail(file, text::Fill(text::Tr("JSON error (byte {1})"), {std::to_string(e.byte)}));
  } catch (const Json::exception&) {
    // A number past the double range ("1e400").
    Fail(file, std::string(text::Tr("a JSON number is too large")));
  }
  if (!root.is_object() || !root.contains("zones") || !root["zones"].is_array())
    Fail(file, std::string(text::Tr("not of the form {\"zones\": [...]}")));
  ZoneSet set;
  if (root.contains("source") && root["source"].is_string())
    set.source = root["source"].get<std::string>();
  const Json& zones = root["zones"];
  if (zones.size() > kMostZones)
    Fail(file, text::Fill(text::Tr("{1} zones; a file has at most {2}"),
                          {Count(zones.size()), Count(kMostZones)}));
  std::size_t points = 0;
  for (std::size_t i = 0; i < zones.size(); ++i)
    set.zones.push_back(ZoneOf(zones[i], file, i, constants, points));
  return set;
}

const ZoneSet& BuiltinZones() {
  // The file names the zones in English; each language's set is read once.
  static const std::array<ZoneSet, 2> sets = [] {
    MoistAirState constants{};
    InitializeMoistAir(constants);
    std::array<ZoneSet, 2> read;
    for (const text::Language language : {text::Language::kEnglish, text::Language::kJapanese}) {
      ZoneSet& set = read[language == text::Language::kJapanese ? 1 : 0];
      set = ReadZones(std::string(zones::BuiltinZonesJson()), "builtin_zones.json", constants);
      for (Zone& zone : set.zones) zone.SetName(std::string(text::Tr(zone.Name(), language)));
    }
    return read;
  }();
  return sets[text::MessageLanguage() == text::Language::kJapanese ? 1 : 0];
}

}  // namespace vaporin::chart
