#include "chart/chart_zone_file.h"

#include <nlohmann/json.hpp>

#include "chart/builtin_zones_json.h"
#include "engine/arithmetic_error.h"
#include "text/error_text.h"
#include "text/number_format.h"
#include "text/json_reading.h"
#include "text/text_encoding.h"

namespace vaporin::chart {
namespace {

using Json = nlohmann::json;

[[noreturn]] void Fail(const std::string& file, const std::string& why) {
  throw ZoneError("ゾーンのファイル " + file + " を読めません: " + why);
}

double Number(const Json& v, const std::string& file, const std::string& where) {
  if (!v.is_number()) Fail(file, where + " は数ではありません");
  return v.get<double>();
}

std::string Count(std::size_t n) { return text::GroupThousands(std::to_string(n)); }

// `pointsSoFar`: the points of the zones before this one, counted on.
Zone ZoneOf(const Json& z, const std::string& file, std::size_t index,
            const MoistAirState& constants, std::size_t& pointsSoFar) {
  if (!z.is_object()) Fail(file, std::to_string(index + 1) + " 番目のゾーンがオブジェクトではありません");
  std::string name = "ゾーン " + std::to_string(index + 1);
  if (z.contains("name")) {
    if (!z["name"].is_string()) Fail(file, "name は文字列です");
    name = z["name"].get<std::string>();
  }
  if (z.contains("kind")) {
    if (z["kind"] != "pmv") Fail(file, "「" + name + "」: kind は pmv だけです (PMV の快適域)");
    if (z.contains("points") || z.contains("axes") || z.contains("limits"))
      Fail(file, "「" + name + "」: kind pmv のゾーンに points, axes, limits は書きません");
    PmvZoneParameters p;
    const auto number = [&](const char* key, double& value) {
      if (z.contains(key)) value = Number(z[key], file, "「" + name + "」の " + key);
    };
    number("met", p.met);
    number("clo", p.clo);
    number("speed", p.speed);
    number("work", p.work);
    number("limit", p.limit);
    if (z.contains("tr") && !z["tr"].is_null()) p.radiant = Number(z["tr"], file, "「" + name + "」の tr");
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
    Fail(file, "「" + name + "」: points と axes か limits のどちらか一方を書きます");
  try {
    if (polygon) {
      const Json& axes = z.value("axes", Json());
      if (!axes.is_array() || axes.size() != 2 || !axes[0].is_string() || !axes[1].is_string())
        Fail(file, "「" + name + "」: axes は [\"DB\", \"RH\"] のような 2 つの量です");
      const auto a = ZoneQuantityNamed(axes[0].get<std::string>());
      const auto b = ZoneQuantityNamed(axes[1].get<std::string>());
      if (!a || !b) Fail(file, "「" + name + "」: axes の量は DB, X, RH, H, WB のどれかです");
      const Json& points = z.value("points", Json());
      if (!points.is_array()) Fail(file, "「" + name + "」: points は [[a, b], ...] です");
      if (points.size() > kMostZonePoints)
        Fail(file, "「" + name + "」: 頂点が " + Count(points.size()) + " あります。一つのゾーンの頂点は " +
                       Count(kMostZonePoints) + " までです");
      pointsSoFar += points.size();
      if (pointsSoFar > kMostFilePoints)
        Fail(file, "「" + name + "」までの頂点が " + Count(pointsSoFar) + " あります。一つのファイルの頂点は " +
                       Count(kMostFilePoints) + " までです");
      std::vector<std::array<double, 2>> vertices;
      for (const Json& p : points) {
        if (!p.is_array() || p.size() != 2) Fail(file, "「" + name + "」: 頂点は [a, b] です");
        vertices.push_back({Number(p[0], file, "「" + name + "」の頂点"),
                            Number(p[1], file, "「" + name + "」の頂点")});
      }
      Zone zone = Zone::Polygon(name, *a, *b, std::move(vertices), constants);
      if (z.contains("note") && z["note"].is_string()) zone.SetNote(z["note"].get<std::string>());
      return zone;
    }
    const Json& limits = z["limits"];
    if (!limits.is_object()) Fail(file, "「" + name + "」: limits は {\"DB\": [18, 27], ...} です");
    std::vector<ZoneLimit> list;
    for (const auto& [key, range] : limits.items()) {
      const auto q = ZoneQuantityNamed(key);
      if (!q) Fail(file, "「" + name + "」: " + key + " は DB, X, RH, H, WB, DP のどれでもありません");
      if (!range.is_array() || range.size() != 2)
        Fail(file, "「" + name + "」: " + key + " は [下限, 上限] です (開いた側は null)");
      ZoneLimit limit;
      limit.quantity = *q;
      if (!range[0].is_null()) limit.min = Number(range[0], file, "「" + name + "」の " + key);
      if (!range[1].is_null()) limit.max = Number(range[1], file, "「" + name + "」の " + key);
      list.push_back(limit);
    }
    Zone zone = Zone::Limits(name, std::move(list), constants);
    if (z.contains("note") && z["note"].is_string()) zone.SetNote(z["note"].get<std::string>());
    return zone;
  } catch (const ZoneError& e) {
    const std::string what = e.what();
    if (what.rfind("ゾーンのファイル", 0) == 0) throw;
    Fail(file, what);
  } catch (const ArithmeticError& e) {
    // The ranges keep the relations inside the double range; should one
    // still fault, the zone is named with it.
    Fail(file, "「" + name + "」: " + std::string(text::Tr(text::ErrorText(e.what()), text::Language::kJapanese)));
  }
}

}  // namespace

ZoneSet ReadZones(const std::string& json, const std::string& file,
                  const MoistAirState& constants) {
  if (json.size() > kLargestZoneFile)
    Fail(file, "大きすぎます。ゾーンのファイルは " + Count(kLargestZoneFile) + " バイトまでです");
  const std::string_view encoding = text::EncodingProblem(json, text::Language::kJapanese);
  if (!encoding.empty()) Fail(file, std::string(encoding));
  Json root;
  try {
    root = text::ParseJsonKeysOnce(json);
  } catch (const text::JsonKeyTwice& e) {
    Fail(file, "キー \"" + e.Key() + "\" が " + (e.Place().empty() ? "最上位" : e.Place()) +
                   " に二つあります");
  } catch (const Json::parse_error& e) {
    Fail(file, std::string("JSON の誤り (") + std::to_string(e.byte) + " バイト目)");
  } catch (const Json::exception&) {
    // A number past the double range ("1e400").
    Fail(file, "JSON の数が大きすぎます");
  }
  if (!root.is_object() || !root.contains("zones") || !root["zones"].is_array())
    Fail(file, "{\"zones\": [...]} の形ではありません");
  ZoneSet set;
  if (root.contains("source") && root["source"].is_string())
    set.source = root["source"].get<std::string>();
  const Json& zones = root["zones"];
  if (zones.size() > kMostZones)
    Fail(file, "ゾーンが " + Count(zones.size()) + " あります。一つのファイルのゾーンは " +
                   Count(kMostZones) + " までです");
  std::size_t points = 0;
  for (std::size_t i = 0; i < zones.size(); ++i)
    set.zones.push_back(ZoneOf(zones[i], file, i, constants, points));
  return set;
}

const ZoneSet& BuiltinZones() {
  static const ZoneSet set = [] {
    MoistAirState constants{};
    InitializeMoistAir(constants);
    return ReadZones(kBuiltinZonesJson, "builtin_zones.json", constants);
  }();
  return set;
}

}  // namespace vaporin::chart
