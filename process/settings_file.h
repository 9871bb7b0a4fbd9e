// Reading a JSON file of settings (a chain of steps, an air handler's
// modes): the text parsed with every key once, and the checks that name the
// place of each mistake: unknown keys, numbers within their ranges, states
// of two quantities, flows.
#pragma once

#include <initializer_list>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/moist_air.h"
#include "process/chain.h"
#include "process/setting_ranges.h"
#include "text/unit_systems.h"

namespace vaporin::process {

// A settings file that cannot be used: the message names the key and its
// place ("steps[2] (coil): \"bypass_factor\" must be a number").
class SettingsFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A settings file is a few objects: one larger than this is none.
inline constexpr std::size_t kLargestSettingsFile = std::size_t{1} << 20;  // bytes

// `json` parsed: UTF-8 (one byte-order mark allowed), every key once in its
// object. Throws SettingsFileError naming the fault.
nlohmann::json ParseSettingsText(std::string_view json);

// The checks of one file's reading; `where` is the place of the object read
// ("steps[1] (coil)"), empty for the top level.
class SettingsReader {
 public:
  using Json = nlohmann::json;
  explicit SettingsReader(const MoistAirState& initialized) : s_(initialized) {}

  [[noreturn]] void Fail(const std::string& where, std::string_view what) const;
  // Refuses a key of `object` that `allowed` lacks, listing those allowed.
  void Keys(const Json& object, const std::string& where, std::set<std::string> allowed) const;
  double Number(const Json& object, const char* key, const std::string& where) const;
  // The number `object[key]` (one Number read) as its text gives it, in
  // extended precision: what a conversion of units starts from, as a
  // cell's does, so that 80.6 degF is the 27 degC that 27 is.
  static long double Entered(const Json& object, const char* key);
  // `object[key]`, a number of quantity `quantity` (one of the six) in the
  // file's unit system, in the engine's unit.
  double EngineValue(const Json& object, const char* key, int quantity,
                     const std::string& where) const;
  double Required(const Json& object, const char* key, const std::string& where) const;
  double Within(const Json& object, const char* key, const std::string& where,
                const SettingRange& range) const;
  double RequiredWithin(const Json& object, const char* key, const std::string& where,
                        const SettingRange& range) const;
  bool Flag(const Json& object, const char* key, const std::string& where) const;
  // Exactly one of `keys` present: that one.
  const char* OneOf(const Json& v, std::initializer_list<const char*> keys,
                    const std::string& where) const;
  // `root`'s "H_unit", "kcal/kg" (default) or "kJ/kg": the unit of every H
  // read after it (the conventional or the SI system).
  void ReadEnthalpyUnit(const Json& root);
  // A state: an object of two of DB, RH, X, H, WB, V in the file's units,
  // returned in the engine's (H in kcal/kg).
  OtherStream State(const Json& v, const std::string& where) const;
  // {"mass": kg/h of dry air} or {"volume": m3/h}, within their ranges; in
  // inch-pound files lb/h or cfm (ft3/min). Returned in kg/h or m3/h.
  Flow FlowOf(const Json& v, const std::string& where) const;

 protected:
  const MoistAirState& s_;
  // The unit system of the file's numbers.
  text::UnitSystem units_ = text::UnitSystem::kConventional;
};

}  // namespace vaporin::process
