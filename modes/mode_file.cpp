#include "modes/mode_file.h"

#include <cmath>
#include <optional>

#include "engine/quantity_table.h"
#include "process/setting_ranges.h"
#include "text/message_catalog.h"
#include "text/unit_systems.h"
#include "zones/builtin_zones.h"

namespace vaporin::modes {
namespace {

using Json = nlohmann::json;
using process::SettingRange;
using text::Fill;
using text::Tr;

// Temperatures of the envelope, the setpoint and the coil: the engine's
// dry-bulb range, in degC or (exactly the same range) in degF.
constexpr SettingRange kTemperatureRange = {-60, 100, true, Quantity(kDB).decimals, "°C"};
constexpr SettingRange kRelativeHumidityRange = {0, 100, true, Quantity(kRH).decimals, "%"};
constexpr SettingRange kHumidityRange = {0, 1, true, Quantity(kX).decimals, "kg/kg'"};
constexpr double kFahrenheitMin = -76, kFahrenheitMax = 212;  // -60 and 100 degC

// The range of quantity `q` (DB for every temperature, RH or X) as a file
// in `units` gives it.
SettingRange RangeIn(text::UnitSystem units, int q) {
  if (units != text::UnitSystem::kIP) {
    return q == kRH ? kRelativeHumidityRange : q == kX ? kHumidityRange : kTemperatureRange;
  }
  const text::ShownUnit& unit = text::UnitIn(units, q);
  if (q == kRH) return kRelativeHumidityRange;
  if (q == kX) return {0, 1, true, unit.decimals, unit.plain};
  return {kFahrenheitMin, kFahrenheitMax, true, unit.decimals, unit.plain};
}
// Of the coil, 1 would pass all the air untouched.
constexpr SettingRange kBypassRange = {0, 1, true, kRatioFigure.decimals, ""};

class Reader : public process::SettingsReader {
 public:
  Reader(const MoistAirState& s, text::UnitSystem run) : SettingsReader(s), run_(run) {
    units_ = run;
  }

  std::vector<ModesCase> Read(const Json& root) {
    if (!root.is_object()) Fail("", Tr("the modes file must be a JSON object"));
    Keys(root, "", {"units", "H_unit", "envelope", "variants", "supply_DB", "return", "flow",
                    "min_outdoor_share", "modes"});
    ReadUnits(root);
    ModesCase own;
    // Messages give their numbers in the run's units, whatever the file's.
    own.settings.units = run_;
    if (!root.contains("envelope")) Fail("", Tr("\"envelope\" is missing: the supply's limits"));
    own.envelope = EnvelopeOf(root["envelope"], "\"envelope\"", true);
    own.name = own.envelope.name;
    own.settings.supplyDryBulb = Temperature(root, "supply_DB", "", true);
    if (!root.contains("return")) Fail("", Tr("\"return\" is missing: the return air's state"));
    own.back = ReturnOf(root["return"], "\"return\"");
    if (root.contains("min_outdoor_share")) {
      own.settings.minOutdoorShare =
          Within(root, "min_outdoor_share", "", process::kShareRange);
    }
    if (!root.contains("modes") || !root["modes"].is_array() || root["modes"].empty()) {
      Fail("", Tr("\"modes\" must be an array of modes in the order of choice"));
    }
    own.settings.order.clear();
    std::size_t k = 0;
    for (const Json& mode : root["modes"]) ModeOf(mode, k++, own.settings);
    if (!root.contains("flow")) Fail("", Tr("\"flow\" is missing: the supply's flow"));
    const process::Flow flow = FlowOf(root["flow"], "\"flow\"");
    own.settings.massFlow = MassFlowOf(flow, own.back);

    std::vector<ModesCase> cases{own};
    if (root.contains("variants")) {
      const Json& variants = root["variants"];
      if (!variants.is_array()) Fail("", Tr("\"variants\" must be an array of variants"));
      k = 0;
      for (const Json& v : variants) {
        const std::string where = "variants[" + std::to_string(k++) + "]";
        cases.push_back(VariantOf(v, where, own, flow));
        for (std::size_t j = 0; j + 1 < cases.size(); ++j) {
          if (cases[j].name == cases.back().name) {
            Fail(where, Fill(Tr("the name \"{1}\" is taken by another case"), {cases.back().name}));
          }
        }
      }
    }
    return cases;
  }

 private:
  text::UnitSystem run_;

  // The file's own unit system: "units", or that "H_unit" names (kcal/kg the
  // conventional, kJ/kg the SI), or else the run's.
  void ReadUnits(const Json& root) {
    if (!root.contains("units")) {
      if (root.contains("H_unit")) ReadEnthalpyUnit(root);
      return;
    }
    const Json& named = root["units"];
    const std::optional<text::UnitSystem> units =
        named.is_string() ? text::UnitSystemNamed(named.get<std::string>()) : std::nullopt;
    if (!units) Fail("", Tr("\"units\" must be \"conventional\", \"si\" or \"ip\""));
    units_ = *units;
    if (!root.contains("H_unit")) return;
    ReadEnthalpyUnit(root);
    if (units_ != *units) {
      Fail("", Fill(Tr("\"H_unit\" {1} is not the enthalpy unit of \"units\" \"{2}\""),
                    {root["H_unit"].dump(), named.get<std::string>()}));
    }
  }

  // `v[key]`, read as `value` (in its range), of quantity `q` (a
  // temperature, RH or X) in the engine's unit.
  double EngineValue(const Json& v, const char* key, double value, int q,
                     const std::string& where) const {
    if (units_ != text::UnitSystem::kIP) return value;
    return SettingsReader::EngineValue(v, key, q, where);
  }

  double Temperature(const Json& v, const char* key, const std::string& where,
                     bool required) const {
    const SettingRange range = RangeIn(units_, kDB);
    return EngineValue(
        v, key, required ? RequiredWithin(v, key, where, range) : Within(v, key, where, range), kDB,
        where);
  }

  std::string Name(const Json& v, const std::string& where) const {
    if (!v.contains("name") || !v["name"].is_string() || v["name"].get<std::string>().empty()) {
      Fail(where, Tr("\"name\" must be a text that is not empty"));
    }
    const std::string name = v["name"].get<std::string>();
    // Names head columns and cells of CSV tables as they stand.
    if (name.find_first_of(",;\"\t\r\n") != std::string::npos) {
      Fail(where, Fill(Tr("the name \"{1}\" holds a comma, semicolon, quote, tab or line end"), {name}));
    }
    return name;
  }

  // A pair of limits "<name>_min" and "<name>_max", either open, of
  // quantity `q` (DB for a temperature), in the engine's unit.
  void Limits(const Json& v, const std::string& where, const std::string& name, int q,
              double& lo, double& hi) const {
    const SettingRange range = RangeIn(units_, q);
    const std::string min = name + "_min", max = name + "_max";
    if (v.contains(min)) lo = Within(v, min.c_str(), where, range);
    if (v.contains(max)) hi = Within(v, max.c_str(), where, range);
    if (!std::isnan(lo) && !std::isnan(hi) && lo > hi) {
      Fail(where, Fill(Tr("\"{1}\" lies above \"{2}\""), {min, max}));
    }
    if (!std::isnan(lo)) lo = EngineValue(v, min.c_str(), lo, q, where);
    if (!std::isnan(hi)) hi = EngineValue(v, max.c_str(), hi, q, where);
  }

  // A built-in envelope by name: its limits in the engine's units, named as
  // the chart names it.
  Envelope BuiltinOf(const std::string& name, const std::string& where) const {
    const zones::BuiltinEnvelope* builtin = zones::BuiltinEnvelopeNamed(name);
    if (!builtin) {
      std::string list;
      for (const zones::BuiltinEnvelope& e : zones::BuiltinEnvelopes()) {
        list += (list.empty() ? "\"" : ", \"") + e.name + "\"";
      }
      Fail(where, Fill(Tr("\"{1}\" is no built-in envelope; use one of {2} (or \"recommended\", "
                          "\"A1\" to \"A4\"), or an object of limits"),
                       {name, list}));
    }
    Envelope e;
    e.name = builtin->name;
    e.dryBulbMin = builtin->dryBulb.min, e.dryBulbMax = builtin->dryBulb.max;
    e.dewPointMin = builtin->dewPoint.min, e.dewPointMax = builtin->dewPoint.max;
    e.relativeHumidityMin = builtin->relativeHumidity.min;
    e.relativeHumidityMax = builtin->relativeHumidity.max;
    e.humidityMin = builtin->humidity.min, e.humidityMax = builtin->humidity.max;
    return e;
  }

  Envelope EnvelopeOf(const Json& v, const std::string& where, bool named) const {
    if (v.is_string()) return BuiltinOf(v.get<std::string>(), where);
    if (!v.is_object()) {
      Fail(where, Tr("an envelope must be an object of limits or the name of a built-in one"));
    }
    Keys(v, where, {"name", "DB_min", "DB_max", "DP_min", "DP_max", "RH_min", "RH_max", "X_min",
                    "X_max"});
    Envelope e;
    if (named || v.contains("name")) e.name = Name(v, where);
    Limits(v, where, "DB", kDB, e.dryBulbMin, e.dryBulbMax);
    Limits(v, where, "DP", kDB, e.dewPointMin, e.dewPointMax);
    Limits(v, where, "RH", kRH, e.relativeHumidityMin, e.relativeHumidityMax);
    Limits(v, where, "X", kX, e.humidityMin, e.humidityMax);
    return e;
  }

  ReturnAir ReturnOf(const Json& v, const std::string& where) const {
    const process::OtherStream o = State(v, where);
    return {o.pairCode, o.first, o.second};
  }

  // The flow of dry air [kg/h]: a volume flow at the return air's specific
  // volume.
  double MassFlowOf(const process::Flow& flow, const ReturnAir& back) const {
    if (flow.kind == process::Flow::Kind::kMass) return flow.value;
    try {
      const process::AirPoint air =
          process::SolvePoint(s_, back.pairCode, back.first, back.second, SolveControl{},
                              Tr("the return air"), run_);
      return flow.value / air.state.V;
    } catch (const process::ProcessError& e) {
      Fail("\"flow\"", e.what());
    }
  }

  void ModeOf(const Json& v, std::size_t index, ModeSettings& m) const {
    std::string where = "modes[" + std::to_string(index) + "]";
    if (!v.is_object() || !v.contains("type") || !v["type"].is_string()) {
      Fail(where, Tr("a mode must be an object with a \"type\""));
    }
    const std::string type = v["type"];
    Mode mode;
    if (!ModeNamed(type, mode)) {
      Fail(where, Fill(Tr("unknown mode \"{1}\"; use economizer, direct-evaporative, "
                          "indirect-evaporative, mechanical or heating"),
                       {type}));
    }
    where += " (" + type + ")";
    for (const Mode earlier : m.order) {
      if (earlier == mode) Fail(where, Tr("the mode is named twice"));
    }
    m.order.push_back(mode);
    switch (mode) {
      case Mode::kEconomizer:
        Keys(v, where, {"type", "humidifier_trim"});
        m.humidifierTrim = v.contains("humidifier_trim") ? Flag(v, "humidifier_trim", where) : false;
        break;
      case Mode::kDirectEvaporative:
        Keys(v, where, {"type", "efficiency"});
        m.directEfficiency = RequiredWithin(v, "efficiency", where, process::kShareRange);
        break;
      case Mode::kIndirectEvaporative:
        Keys(v, where, {"type", "effectiveness"});
        m.indirectEffectiveness = RequiredWithin(v, "effectiveness", where, process::kShareRange);
        break;
      case Mode::kMechanical:
        Keys(v, where, {"type", "ADP", "bypass_factor"});
        m.apparatusDewPoint = Temperature(v, "ADP", where, true);
        m.bypassFactor = RequiredWithin(v, "bypass_factor", where, kBypassRange);
        if (m.bypassFactor >= 1) {
          Fail(where, Tr("\"bypass_factor\" 1 passes all the air by the coil; give less than 1"));
        }
        break;
      case Mode::kHeating:
        Keys(v, where, {"type"});
        break;
    }
  }

  ModesCase VariantOf(const Json& v, const std::string& where, const ModesCase& own,
                      const process::Flow& flow) const {
    if (!v.is_object()) Fail(where, Tr("a variant must be an object with a \"name\""));
    Keys(v, where, {"name", "envelope", "supply_DB", "return"});
    ModesCase c = own;
    c.name = Name(v, where);
    if (v.contains("envelope")) {
      c.envelope = EnvelopeOf(v["envelope"], where + " \"envelope\"", false);
      if (c.envelope.name.empty()) c.envelope.name = c.name;
    }
    if (v.contains("supply_DB")) c.settings.supplyDryBulb = Temperature(v, "supply_DB", where, false);
    if (v.contains("return")) {
      c.back = ReturnOf(v["return"], where + " \"return\"");
      c.settings.massFlow = MassFlowOf(flow, c.back);
    }
    if (v.size() == 1) Fail(where, Tr("a variant changes the envelope, \"supply_DB\" or \"return\""));
    return c;
  }
};

}  // namespace

std::vector<ModesCase> ReadModesFile(std::string_view json, const MoistAirState& initialized,
                                     text::UnitSystem run) {
  return Reader(initialized, run).Read(process::ParseSettingsText(json));
}

}  // namespace vaporin::modes
