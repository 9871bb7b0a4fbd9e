#include "process/chain_file.h"

#include <cctype>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/enthalpy_units.h"
#include "engine/pair_code.h"
#include "process/setting_ranges.h"
#include "text/json_reading.h"
#include "text/message_catalog.h"
#include "text/text_encoding.h"

namespace vaporin::process {
namespace {

using Json = nlohmann::json;
using text::Fill;
using text::Tr;

constexpr const char* kNames[6] = {"DB", "RH", "X", "H", "WB", "V"};

int QuantityOf(const std::string& name) {
  for (int q = 0; q < 6; ++q) {
    const std::string_view n = kNames[q];
    if (n.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < n.size(); ++i) {
      same = same && std::toupper(static_cast<unsigned char>(name[i])) == n[i];
    }
    if (same) return q;
  }
  return -1;
}

class Reader {
 public:
  explicit Reader(const MoistAirState& s) : s_(s) {}

  Chain Read(const Json& root) {
    if (!root.is_object()) Fail("", Tr("the chain must be a JSON object"));
    Keys(root, "", {"H_unit", "entering", "flow", "steps"});
    if (root.contains("H_unit")) {
      const Json& unit = root["H_unit"];
      if (!unit.is_string() || (unit != "kcal/kg" && unit != "kJ/kg")) {
        Fail("", Tr("\"H_unit\" must be \"kcal/kg\" or \"kJ/kg\""));
      }
      si_ = unit == "kJ/kg";
    }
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
  [[noreturn]] void Fail(const std::string& where, std::string_view what) const {
    throw ChainFileError(where.empty() ? std::string(what) : where + ": " + std::string(what));
  }

  void Keys(const Json& object, const std::string& where, std::set<std::string> allowed) const {
    for (const auto& [key, value] : object.items()) {
      if (allowed.count(key) != 0) continue;
      std::string list;
      for (const std::string& a : allowed) list += (list.empty() ? "\"" : ", \"") + a + "\"";
      Fail(where, Fill(Tr("unknown key \"{1}\"; expected {2}"), {key, list}));
    }
  }

  double Number(const Json& object, const char* key, const std::string& where) const {
    const Json& v = object.at(key);
    if (!v.is_number()) Fail(where, Fill(Tr("\"{1}\" must be a number"), {key}));
    return v.get<double>();
  }

  double Required(const Json& object, const char* key, const std::string& where) const {
    if (!object.contains(key)) Fail(where, Fill(Tr("\"{1}\" is missing"), {key}));
    return Number(object, key, where);
  }

  // A number that must lie within `range`.
  double Within(const Json& object, const char* key, const std::string& where,
                const SettingRange& range) const {
    const double value = Number(object, key, where);
    if (!Holds(range, value)) Fail(where, OutsideText(range, std::string("\"") + key + "\"", value));
    return value;
  }

  double RequiredWithin(const Json& object, const char* key, const std::string& where,
                        const SettingRange& range) const {
    if (!object.contains(key)) Fail(where, Fill(Tr("\"{1}\" is missing"), {key}));
    return Within(object, key, where, range);
  }

  OtherStream State(const Json& v, const std::string& where) const {
    if (!v.is_object() || v.size() != 2) {
      Fail(where, Tr("a state must be an object of two of DB, RH, X, H, WB, V, e.g. "
                     "{\"DB\": 26, \"RH\": 50}"));
    }
    int q[2] = {0, 0};
    double value[2] = {0, 0};
    int n = 0;
    for (const auto& [key, item] : v.items()) {
      q[n] = QuantityOf(key);
      if (q[n] < 0) Fail(where, Fill(Tr("unknown quantity \"{1}\"; use DB, RH, X, H, WB or V"), {key}));
      if (!item.is_number()) Fail(where, Fill(Tr("\"{1}\" must be a number"), {key}));
      value[n] = item.get<double>();
      if (q[n] == kH && si_) value[n] = KcalFromKilojoules(s_, value[n]);
      ++n;
    }
    if (q[0] == q[1]) Fail(where, Fill(Tr("{1} given twice"), {kNames[q[0]]}));
    if (q[0] > q[1]) std::swap(q[0], q[1]), std::swap(value[0], value[1]);
    return {PairCodeOf(q[0], q[1]), value[0], value[1]};
  }

  Flow FlowOf(const Json& v, const std::string& where) const {
    if (!v.is_object() || v.size() != 1 || !(v.contains("mass") || v.contains("volume"))) {
      Fail(where, Tr("a flow must be {\"mass\": kg/h of dry air} or {\"volume\": m3/h}"));
    }
    Flow flow;
    flow.kind = v.contains("mass") ? Flow::Kind::kMass : Flow::Kind::kVolume;
    flow.value = flow.kind == Flow::Kind::kMass ? Within(v, "mass", where, kMassFlowRange)
                                                : Within(v, "volume", where, kVolumeFlowRange);
    return flow;
  }

  // Exactly one of `keys` present.
  const char* OneOf(const Json& v, std::initializer_list<const char*> keys,
                    const std::string& where) const {
    const char* found = nullptr;
    std::string list;
    for (const char* key : keys) {
      list += (list.empty() ? "\"" : std::string(Tr(" or ")) + "\"") + std::string(key) + "\"";
      if (!v.contains(key)) continue;
      if (found) Fail(where, Fill(Tr("give only one of {1}"), {list}));
      found = key;
    }
    if (!found) Fail(where, Fill(Tr("give one of {1}"), {list}));
    return found;
  }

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
      if (!v["only_when_needed"].is_boolean()) {
        Fail(where, Tr("\"only_when_needed\" must be true or false"));
      }
      if (step.kind == StepKind::kSensible && !step.dryBulb) {
        Fail(where, Tr("\"only_when_needed\" needs a set point \"DB\""));
      }
      step.onlyWhenNeeded = v["only_when_needed"].get<bool>();
    }
    return step;
  }

  const MoistAirState& s_;
  bool si_ = false;
};

Json StateJson(const OtherStream& o) {
  Json state = Json::object();
  const PairTraits* pair = TraitsOf(o.pairCode);
  if (pair == nullptr) return state;  // the chain file forms none other
  state[kNames[pair->first]] = o.first;
  state[kNames[pair->second]] = o.second;
  return state;
}

Json FlowJson(const Flow& f) {
  Json flow = Json::object();
  flow[f.kind == Flow::Kind::kMass ? "mass" : "volume"] = f.value;
  return flow;
}

}  // namespace

Chain ReadChain(std::string_view json, const MoistAirState& initialized) {
  const std::string_view encoding = text::EncodingProblem(json, text::MessageLanguage());
  if (!encoding.empty()) throw ChainFileError(std::string(encoding));
  Json root;
  try {
    root = text::ParseJsonKeysOnce(json);
  } catch (const text::JsonKeyTwice& e) {
    throw ChainFileError(e.Place().empty()
                             ? Fill(Tr("the key \"{1}\" is given twice"), {e.Key()})
                             : Fill(Tr("the key \"{1}\" is given twice in {2}"),
                                    {e.Key(), e.Place()}));
  } catch (const Json::exception& e) {
    // A syntax error, or a number past the double range ("1e400").
    // nlohmann's text: "[json.exception.parse_error.101] parse error at line 3, ...".
    std::string what = e.what();
    const std::size_t at = what.find("] ");
    throw ChainFileError(
        Fill(Tr("not valid JSON: {1}"), {at == std::string::npos ? what : what.substr(at + 2)}));
  }
  return Reader(initialized).Read(root);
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
