// The mode of operation of an air handler for one hour: the first mode, in
// the order asked, whose supply air lies inside the envelope, with its
// supply state and its loads. Every state is solved through the engine and
// its verdict (process steps); a mode whose step cannot be done, or whose
// air is not real air, does not serve that hour.
//
// The modes, each a short chain of process steps:
//  - economizer: outdoor air mixed with return air, the outdoor share of the
//    dry-air mass flow between the minimum and 1, chosen so that the mix
//    reaches the supply dry bulb (or as near as the share allows), with a
//    steam humidifier as its trim when the mix is too dry and trim is on;
//  - direct evaporative: outdoor air through an evaporative cooler of the
//    given saturation efficiency (constant enthalpy);
//  - indirect evaporative: outdoor air cooled sensibly towards its own wet
//    bulb by the given effectiveness, t2 = t1 - e (t1 - twb), X unchanged;
//  - mechanical: the mix at the minimum outdoor share through a cooling coil
//    (apparatus dew point and bypass factor), reheated to the supply dry
//    bulb where the coil leaves it colder;
//  - heating: the mix at the minimum outdoor share heated to the supply dry
//    bulb, and steam-humidified to the envelope's humidity floor where it is
//    too dry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "modes/envelope.h"
#include "process/steps.h"

namespace vaporin::modes {

enum class Mode { kEconomizer, kDirectEvaporative, kIndirectEvaporative, kMechanical, kHeating };
inline constexpr int kModeCount = 5;

// "economizer", "direct-evaporative", "indirect-evaporative", "mechanical",
// "heating": the names of files, columns and options.
std::string_view ModeName(Mode mode);
bool ModeNamed(std::string_view name, Mode& mode);

struct ModeSettings {
  double supplyDryBulb = 24;          // degC, the supply setpoint
  double massFlow = 10000;            // kg/h of dry air
  double minOutdoorShare = 0.1;       // of the dry-air mass flow, 0 to 1
  bool humidifierTrim = true;         // the economizer may humidify
  double directEfficiency = 0.85;     // saturation efficiency, 0 to 1
  double indirectEffectiveness = 0.6;  // wet-bulb effectiveness, 0 to 1
  double apparatusDewPoint = 10;      // degC, of the cooling coil
  double bypassFactor = 0.1;          // of the cooling coil, 0 to 1
  std::vector<Mode> order{Mode::kEconomizer, Mode::kDirectEvaporative, Mode::kIndirectEvaporative,
                          Mode::kMechanical, Mode::kHeating};
  // The unit system of the numbers in the messages of the hours' steps.
  text::UnitSystem units = text::UnitSystem::kConventional;
};

// The loads of one hour [kW, kg/h]: heat and water into the air positive.
struct HourLoads {
  double coil = 0;         // kW, the cooling coil's total (negative)
  double heating = 0;      // kW, heating and reheating
  double humidifier = 0;   // kg/h of steam
  double evaporative = 0;  // kg/h of water evaporated
};

struct HourChoice {
  bool served = false;    // some mode lands inside the envelope
  Mode mode = Mode::kEconomizer;
  process::AirPoint supply;
  double outdoorShare = 0;  // of the dry-air mass flow
  HourLoads loads;
  std::string why;        // not served: what each mode tried gave, joined
};

// The mode of one hour with outdoor air `outdoor` and return air `back`,
// both solved at the pressure of `c.initialized`. Throws ProcessError for
// settings out of their ranges (named); SolveCancelled passes.
HourChoice ChooseMode(const process::StepContext& c, const EnvelopeTest& envelope,
                      const ModeSettings& settings, const process::AirPoint& outdoor,
                      const process::AirPoint& back);

// Throws ProcessError naming the first setting out of its range.
void CheckSettings(const ModeSettings& settings);

}  // namespace vaporin::modes
