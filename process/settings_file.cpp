/*
 * Turns the text of a settings file into checked numbers in the engine's units. ParseSettingsText
 * yields the JSON tree; a SettingsReader then picks values out of it, and each refusal goes
 * through Fail, which throws with the place in front. The reader's state is the file's unit
 * system, which EngineValue and FlowOf consult, so it must be set before the first state or flow
 * is read. ReadEnthalpyUnit sets only the conventional or SI system; inch-pound has to come from a
 * derived class through the protected units_.
 */
#include "process/settings_file.h"

#include <cctype>
#include <optional>

#include "engine/pair_code.h"
#include "engine/quantity_table.h"
#include "process/figure_units.h"
#include "text/json_reading.h"
#include "text/message_catalog.h"
#include "text/number_reading.h"
#include "text/text_encoding.h"

namespace vaporin::process {
namespace {

using Json = nlohmann::json;
using text::Fill;
using text::Tr;

// Gives the index of the quantity whose name matches `name` in any letter case ("db" finds DB), or
// -1. The sizes are compared first because the loop indexes both strings by the same i; the cast
// to unsigned char is needed since toupper is undefined for negative values.
int QuantityOf(const std::string& name) {
  for (int q = 0; q < 6; ++q) {
    const std::string_view n = Quantity(q).name;
    if (n.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < n.size(); ++i) {
      same = same && std::toupper(static_cast<unsigned char>(name[i])) == n[i];
    }
    if (same) return q;
  }
  return -1;
}

// The flows of inch-pound files: lb/h of dry air and cfm, with round bounds
// inside the steps' ranges (0.3 lb/h is 0.136 kg/h, 22,000,000 lb/h
// 9,979,032 kg/h; 0.1 cfm is 0.170 m3/h, 5,800,000 cfm 9,854,498 m3/h), so
// that a flow the file's range takes the steps take.
constexpr SettingRange kPoundFlowRange = {0.3, 2.2e7, true, kFlowPoundDecimals, "lb/h"};
constexpr SettingRange kCubicFootFlowRange = {0.1, 5.8e6, true, kCfmDecimals, "cfm"};

}  // namespace

Json ParseSettingsText(std::string_view json) {
  // The encoding is checked before parsing, so a file in the wrong encoding gets a message about
  // that and not a syntax error at some byte.
  const std::string_view encoding = text::EncodingProblem(json, text::MessageLanguage());
  if (!encoding.empty()) throw SettingsFileError(std::string(encoding));
  try {
    return text::ParseJsonKeysOnce(json);
  } catch (const text::JsonKeyTwice& e) {
    throw SettingsFileError(e.Place().empty()
                                ? Fill(Tr("the key \"{1}\" is given twice"), {e.Key()})
                                : Fill(Tr("the key \"{1}\" is given twice in {2}"),
                                       {e.Key(), e.Place()}));
  } catch (const Json::exception& e) {
    // A syntax error, or a number past the double range ("1e400").
    // nlohmann's text: "[json.exception.parse_error.101] parse error at line 3, ...".
    std::string what = e.what();
    const std::size_t at = what.find("] ");
    throw SettingsFileError(
        Fill(Tr("not valid JSON: {1}"), {at == std::string::npos ? what : what.substr(at + 2)}));
  }
}

void SettingsReader::Fail(const std::string& where, std::string_view what) const {
  throw SettingsFileError(where.empty() ? std::string(what) : where + ": " + std::string(what));
}

void SettingsReader::Keys(const Json& object, const std::string& where,
                          std::set<std::string> allowed) const {
  // Stops at the first unknown key. The set is sorted, so the expected keys are listed
  // alphabetically, whatever order the caller gave them in.
  for (const auto& [key, value] : object.items()) {
    if (allowed.count(key) != 0) continue;
    std::string list;
    for (const std::string& a : allowed) list += (list.empty() ? "\"" : ", \"") + a + "\"";
    Fail(where, Fill(Tr("unknown key \"{1}\"; expected {2}"), {key, list}));
  }
}

// The key must be present: at() throws the library's own exception, not SettingsFileError, when it
// is missing. Required and RequiredWithin test for it first; other callers have to do so
// themselves.
double SettingsReader::Number(const Json& object, const char* key, const std::string& where) const {
  const Json& v = object.at(key);
  if (!v.is_number()) Fail(where, Fill(Tr("\"{1}\" must be a number"), {key}));
  return v.get<double>();
}

long double SettingsReader::Entered(const Json& object, const char* key) {
  const Json& v = object.at(key);
  // nlohmann writes a double as the shortest text that reads back as it:
  // the text the user typed, for a number typed to a double's digits.
  return text::EnteredExactly(v.dump(), ".", v.get<double>());
}

double SettingsReader::EngineValue(const Json& object, const char* key, int quantity,
                                   const std::string& where) const {
  const double value = Number(object, key, where);
  // Conventional values are already in the engine's units and skip conversion, so they keep the
  // exact double that was parsed.
  if (units_ == text::UnitSystem::kConventional) return value;
  // An SI enthalpy through the record's kJ per kcal, as the file's H_unit
  // always was; an inch-pound value from its text, as a typed one.
  if (units_ == text::UnitSystem::kSI) return text::EngineValueOf(s_, units_, quantity, value);
  const std::optional<double> engine =
      text::EngineValueOfEntry(s_, units_, quantity, object.at(key).dump(), ".");
  if (!engine) Fail(where, Fill(Tr("\"{1}\" must be a number"), {key}));
  return *engine;
}

double SettingsReader::Required(const Json& object, const char* key,
                                const std::string& where) const {
  if (!object.contains(key)) Fail(where, Fill(Tr("\"{1}\" is missing"), {key}));
  return Number(object, key, where);
}

double SettingsReader::Within(const Json& object, const char* key, const std::string& where,
                              const SettingRange& range) const {
  const double value = Number(object, key, where);
  // No unit system is passed, so the message shows the value and the bounds in the range's own
  // unit. FlowOf relies on this to report lb/h and cfm ranges as the file states them.
  if (!Holds(range, value)) Fail(where, OutsideText(range, std::string("\"") + key + "\"", value));
  return value;
}

double SettingsReader::RequiredWithin(const Json& object, const char* key,
                                      const std::string& where, const SettingRange& range) const {
  if (!object.contains(key)) Fail(where, Fill(Tr("\"{1}\" is missing"), {key}));
  return Within(object, key, where, range);
}

bool SettingsReader::Flag(const Json& object, const char* key, const std::string& where) const {
  const Json& v = object.at(key);
  if (!v.is_boolean()) Fail(where, Fill(Tr("\"{1}\" must be true or false"), {key}));
  return v.get<bool>();
}

// Returns one of the caller's own pointers from `keys`, so the result can be compared or passed on
// as a key. A value that is not an object contains no key and ends in the "give one of" message.
const char* SettingsReader::OneOf(const Json& v, std::initializer_list<const char*> keys,
                                  const std::string& where) const {
  const char* found = nullptr;
  std::string list;
  for (const char* key : keys) {
    list += (list.empty() ? "\"" : std::string(Tr(" or ")) + "\"") + std::string(key) + "\"";
    if (!v.contains(key)) continue;
    // The list holds the keys gone through so far, so with the first two of three present the
    // message names those two and not the third.
    if (found) Fail(where, Fill(Tr("give only one of {1}"), {list}));
    found = key;
  }
  if (!found) Fail(where, Fill(Tr("give one of {1}"), {list}));
  return found;
}

void SettingsReader::ReadEnthalpyUnit(const Json& root) {
  // Without the key, units_ stays as it was.
  if (!root.contains("H_unit")) return;
  const Json& unit = root["H_unit"];
  if (!unit.is_string() || (unit != "kcal/kg" && unit != "kJ/kg")) {
    Fail("", Tr("\"H_unit\" must be \"kcal/kg\" or \"kJ/kg\""));
  }
  units_ = unit == "kJ/kg" ? text::UnitSystem::kSI : text::UnitSystem::kConventional;
}

OtherStream SettingsReader::State(const Json& v, const std::string& where) const {
  // The size test also keeps n within the two-element arrays filled below.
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
    value[n] = EngineValue(v, key.c_str(), q[n], where);
    ++n;
  }
  // Keys that differ only in case pass the parser as distinct: {"DB": 26, "db": 27} is caught
  // here, once both have the same index.
  if (q[0] == q[1]) Fail(where, Fill(Tr("{1} given twice"), {Quantity(q[0]).name}));
  // The JSON object yields its keys alphabetically, not in the table's order. The pair code is
  // asked for with the lower index first, and the values must move with their indices.
  if (q[0] > q[1]) std::swap(q[0], q[1]), std::swap(value[0], value[1]);
  return {PairCodeOf(q[0], q[1]), value[0], value[1]};
}

Flow SettingsReader::FlowOf(const Json& v, const std::string& where) const {
  const bool ip = units_ == text::UnitSystem::kIP;
  // Size 1 together with one known key rules out both giving mass and volume at once and any stray
  // key.
  if (!v.is_object() || v.size() != 1 || !(v.contains("mass") || v.contains("volume"))) {
    Fail(where, ip ? Tr("a flow must be {\"mass\": lb/h of dry air} or {\"volume\": cfm}")
                   : Tr("a flow must be {\"mass\": kg/h of dry air} or {\"volume\": m3/h}"));
  }
  Flow flow;
  flow.kind = v.contains("mass") ? Flow::Kind::kMass : Flow::Kind::kVolume;
  if (!ip) {
    flow.value = flow.kind == Flow::Kind::kMass ? Within(v, "mass", where, kMassFlowRange)
                                                : Within(v, "volume", where, kVolumeFlowRange);
    return flow;
  }
  // Checked in the file's units, then converted exactly, once.
  if (flow.kind == Flow::Kind::kMass) {
    // Called for its check alone; the returned double is dropped, and the conversion starts from
    // the entered text. 1000 lb/h becomes 453.59237 kg/h.
    Within(v, "mass", where, kPoundFlowRange);
    flow.value = static_cast<double>(Entered(v, "mass") * text::kKgPerLb);
  } else {
    Within(v, "volume", where, kCubicFootFlowRange);
    flow.value = VolumeFlowOfEntry(units_, Entered(v, "volume"));
  }
  return flow;
}

}  // namespace vaporin::process
