#include "zones/builtin_zones.h"

#include <nlohmann/json.hpp>

#include "text/ascii_text.h"
#include "zones/builtin_zones_json.h"

namespace vaporin::zones {
namespace {

using Json = nlohmann::json;

// The standard the data-centre envelopes are named after.
constexpr std::string_view kStandardPrefix = "TC 9.9 ";

const Json& Zones() {
  static const Json zones = Json::parse(kBuiltinZonesJson)["zones"];
  return zones;
}

// `limits` ({"DB": [18, 27], ...}) as an envelope; false where it limits a
// quantity an envelope has no limit of.
bool EnvelopeOf(const Json& limits, BuiltinEnvelope& e) {
  for (const auto& [key, range] : limits.items()) {
    LimitRange* r = key == "DB"   ? &e.dryBulb
                    : key == "DP" ? &e.dewPoint
                    : key == "RH" ? &e.relativeHumidity
                    : key == "X"  ? &e.humidity
                                  : nullptr;
    if (!r) return false;
    if (!range[0].is_null()) r->min = range[0].get<double>();
    if (!range[1].is_null()) r->max = range[1].get<double>();
  }
  return true;
}

}  // namespace

std::string_view BuiltinZonesJson() { return kBuiltinZonesJson; }

const std::vector<BuiltinEnvelope>& BuiltinEnvelopes() {
  static const std::vector<BuiltinEnvelope> envelopes = [] {
    std::vector<BuiltinEnvelope> list;
    for (const Json& zone : Zones()) {
      if (!zone.contains("limits")) continue;
      BuiltinEnvelope e;
      e.name = zone["name"].get<std::string>();
      if (EnvelopeOf(zone["limits"], e)) list.push_back(std::move(e));
    }
    return list;
  }();
  return envelopes;
}

const BuiltinEnvelope* BuiltinEnvelopeNamed(std::string_view name) {
  for (const BuiltinEnvelope& e : BuiltinEnvelopes()) {
    std::string_view shortName = e.name;
    if (shortName.starts_with(kStandardPrefix)) shortName.remove_prefix(kStandardPrefix.size());
    if (text::SameLetters(name, e.name) || text::SameLetters(name, shortName)) return &e;
  }
  return nullptr;
}

std::vector<std::string> BuiltinZoneNames() {
  std::vector<std::string> names;
  for (const Json& zone : Zones()) names.push_back(zone["name"].get<std::string>());
  return names;
}

}  // namespace vaporin::zones
