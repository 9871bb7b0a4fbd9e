// The modes file: an air handler's supply envelope, setpoint, return air,
// flow and modes in the order of choice, with "what if" variants, as JSON
// read with checks that name the place of every mistake. The schema is in
// modes/README.md.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/moist_air.h"
#include "modes/mode_year.h"
#include "process/settings_file.h"
#include "text/unit_systems.h"

namespace vaporin::modes {

// A modes file that cannot be used: the message names the key and its place.
using ModesFileError = process::SettingsFileError;

// One case of a run: the file's own, or a variant of it.
struct ModesCase {
  std::string name;  // the envelope's name for the file's own case; the variant's otherwise
  Envelope envelope;
  ModeSettings settings;  // the flow in kg/h of dry air
  ReturnAir back;
};

// Reads `json`, whose numbers are in the unit system the file names
// ("units", or the one its "H_unit" belongs to) and otherwise in `run`'s;
// they are converted to the engine's units (an SI enthalpy with the
// record's kJ per kcal, inch-pound values exactly, in extended precision),
// and a volume flow to kg/h of dry air at the return air's specific volume
// at the record's pressure. The file's own case comes first, then the
// variants in their order.
std::vector<ModesCase> ReadModesFile(std::string_view json, const MoistAirState& initialized,
                                     text::UnitSystem run = text::UnitSystem::kConventional);

}  // namespace vaporin::modes
