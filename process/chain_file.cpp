#include "process/chain_file.h"

#include <nlohmann/json.hpp>

#include "engine/enthalpy_units.h"
#include "engine/pair_code.h"
#include "engine/quantity_table.h"
#include "process/setting_ranges.h"
#include "process/settings_file.h"
#include "text/message_catalog.h"

namespace vaporin::process {
namespace {

using Json = nlohmann::json;
using text::Fill;
using text::Tr;

class Reader : public SettingsReader {
 public:
  explicit Reader(const MoistAirState& s) : SettingsReader(s) {}

  Chain Read(const Json& root) {
    if (!root.is_object()) Fail("", Tr("the chain must be a JSON object"));
    Keys(root, "", {"H_unit", "entering", "flow", "steps"});
    ReadEnthalpyUnit(root);
    Chain chain;
    if (root.contains("entering")) chain.entering = State(root["entering"], "\"entering\"");
    if (!root.contains("flow")) Fail("", Tr("\"flow\" is missing: the entering stream's flow"));
    chain.flow = FlowOf(root["flow"], "\"flow\"");
    if (!root.contains("steps") || !root["steps"].is_array()) {
      Fail("", Tr("\"steps\" must be an array of steps"));
    }
    std::size_t k = 0;
    for (const Json& step : root["steps"]) chain.steps.push_back(StepOf(step, k++));
    return chain;
  }

 private:
  Step StepOf(const Json& v, std::size_t index) const {
    std::string where = "steps[" + std::to_string(index) + "]";
    if (!v.is_object() || !v.contains("type") || !v["type"].is_string()) {
      Fail(where, Tr("a step must be an object with a \"type\""));
    }
    const std::string type = v["type"];
    where += " (" + type + ")";
    Step step;
    if (type == "mix") {
      step.kind = StepKind::kMix;
      Keys(v, where, {"type", "with", "flow", "fraction", "volume_fraction"});
      if (!v.contains("with")) Fail(where, Tr("\"with\" is missing: the second stream's state"));
      step.other = State(v["with"], where + " \"with\"");
      const std::string by = OneOf(v, {"flow", "fraction", "volume_fraction"}, where);
      if (by == "flow") step.otherFlow = FlowOf(v["flow"], where + " \"flow\"");
      if (by == "fraction") step.fraction = Within(v, "fraction", where, kFractionRange);
      if (by == "volume_fraction") {
        step.volumeFraction = Within(v, "volume_fraction", where, kFractionRange);
      }
    } else if (type == "sensible") {
      step.kind = StepKind::kSensible;
      Keys(v, where, {"type", "DB", "power_kW", "only_when_needed"});
      const std::string by = OneOf(v, {"DB", "power_kW"}, where);
      if (by == "DB") step.dryBulb = Number(v, "DB", where);
      if (by == "power_kW") step.power = Within(v, "power_kW", where, kPowerRange);
    } else if (type == "coil") {
      step.kind = StepKind::kCoil;
      Keys(v, where, {"type", "ADP", "bypass_factor", "leaving", "only_when_needed"});
      const std::string by = OneOf(v, {"ADP", "leaving"}, where);
      if (by == "ADP") {
        step.apparatusDewPoint = Number(v, "ADP", where);
        step.bypassFactor = RequiredWithin(v, "bypass_factor", where, kShareRange);
      } else {
        if (v.contains("bypass_factor")) {
          Fail(where, Tr("\"bypass_factor\" goes with \"ADP\"; a leaving state sets it"));
        }
        step.leaving = State(v["leaving"], where + " \"leaving\"");
      }
    } else if (type == "steam") {
      step.kind = StepKind::kSteam;
      Keys(v, where, {"type", "X", "RH", "steam_temperature", "only_when_needed"});
      const std::string by = OneOf(v, {"X", "RH"}, where);
      if (by == "X") step.humidity = Number(v, "X", where);
      if (by == "RH") step.relativeHumidity = Number(v, "RH", where);
      if (v.contains("steam_temperature")) {
        step.steamTemperature = Within(v, "steam_temperature", where, kSteamTemperatureRange);
      }
    } else if (type == "evaporative") {
      step.kind = StepKind::kEvaporative;
      Keys(v, where, {"type", "efficiency"});
      step.efficiency = RequiredWithin(v, "efficiency", where, kShareRange);
    } else if (type == "recovery") {
      step.kind = StepKind::kRecovery;
      Keys(v, where,
           {"type", "with", "flow", "sensible_effectiveness", "latent_effectiveness"});
      if (!v.contains("with")) Fail(where, Tr("\"with\" is missing: the exhaust air's state"));
      step.other = State(v["with"], where + " \"with\"");
      if (v.contains("flow")) step.otherFlow = FlowOf(v["flow"], where + " \"flow\"");
      step.sensibleEffectiveness =
          RequiredWithin(v, "sensible_effectiveness", where, kShareRange);
      if (v.contains("latent_effectiveness")) {
        step.latentEffectiveness = Within(v, "latent_effectiveness", where, kShareRange);
      }
    } else {
      Fail("steps[" + std::to_string(index) + "]",
           Fill(Tr("unknown type \"{1}\"; use mix, sensible, coil, steam, evaporative or recovery"),
                {type}));
    }
    if (v.contains("only_when_needed")) {
      const bool onlyWhenNeeded = Flag(v, "only_when_needed", where);
      if (step.kind == StepKind::kSensible && !step.dryBulb) {
        Fail(where, Tr("\"only_when_needed\" needs a set point \"DB\""));
      }
      step.onlyWhenNeeded = onlyWhenNeeded;
    }
    return step;
  }

};

Json StateJson(const OtherStream& o) {
  Json state = Json::object();
  const PairTraits* pair = TraitsOf(o.pairCode);
  if (pair == nullptr) return state;  // the chain file forms none other
  state[std::string(Quantity(pair->first).name)] = o.first;
  state[std::string(Quantity(pair->second).name)] = o.second;
  return state;
}

Json FlowJson(const Flow& f) {
  Json flow = Json::object();
  flow[f.kind == Flow::Kind::kMass ? "mass" : "volume"] = f.value;
  return flow;
}

}  // namespace

Chain ReadChain(std::string_view json, const MoistAirState& initialized) {
  return Reader(initialized).Read(ParseSettingsText(json));
}

std::string WriteChain(const Chain& chain) {
  nlohmann::ordered_json root;
  root["H_unit"] = "kcal/kg";
  if (chain.entering) root["entering"] = StateJson(*chain.entering);
  root["flow"] = FlowJson(chain.flow);
  root["steps"] = nlohmann::ordered_json::array();
  for (const Step& step : chain.steps) {
    nlohmann::ordered_json j;
    j["type"] = std::string(KindName(step.kind));
    switch (step.kind) {
      case StepKind::kMix:
        j["with"] = StateJson(step.other);
        if (step.otherFlow) j["flow"] = FlowJson(*step.otherFlow);
        if (step.fraction) j["fraction"] = *step.fraction;
        if (step.volumeFraction) j["volume_fraction"] = *step.volumeFraction;
        break;
      case StepKind::kSensible:
        if (step.dryBulb) j["DB"] = *step.dryBulb;
        if (step.power) j["power_kW"] = *step.power;
        break;
      case StepKind::kCoil:
        if (step.leaving) {
          j["leaving"] = StateJson(*step.leaving);
        } else {
          j["ADP"] = step.apparatusDewPoint.value_or(0);
          j["bypass_factor"] = step.bypassFactor;
        }
        break;
      case StepKind::kSteam:
        if (step.humidity) j["X"] = *step.humidity;
        if (step.relativeHumidity) j["RH"] = *step.relativeHumidity;
        j["steam_temperature"] = step.steamTemperature;
        break;
      case StepKind::kEvaporative:
        j["efficiency"] = step.efficiency;
        break;
      case StepKind::kRecovery:
        j["with"] = StateJson(step.other);
        if (step.otherFlow) j["flow"] = FlowJson(*step.otherFlow);
        j["sensible_effectiveness"] = step.sensibleEffectiveness;
        j["latent_effectiveness"] = step.latentEffectiveness;
        break;
    }
    if (step.onlyWhenNeeded) j["only_when_needed"] = true;
    root["steps"].push_back(j);
  }
  return root.dump(2) + "\n";
}

}  // namespace vaporin::process
