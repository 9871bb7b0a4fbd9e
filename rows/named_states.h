// A state typed as two "NAME=VALUE" words, as vaporin-calc takes its
// arguments and vaporin-chart its --state: read in the run's unit system
// into the pair the engine solves.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/moist_air.h"
#include "rows/quantities.h"
#include "text/unit_systems.h"

namespace vaporin::rows {

// A state word that cannot be used; the message names it.
class NamedStateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads two "NAME=VALUE" words, names in any letter case and order, the
// values with `separator`. The names are the six, and with `dewPoint` DP too
// (rows/extra_quantities.h). A value is in `system`'s unit: in IP it is
// converted from its text, so DB=77 is exactly 25 °C; the rest keep their
// unit in the pair (kRunDefault). Throws NamedStateError.
EnteredPair ReadNamedStates(const std::vector<std::string>& states, std::string_view separator,
                            bool dewPoint = false,
                            text::UnitSystem system = text::UnitSystem::kConventional);

// The pair of ReadNamedStates with both values in the engine's units (H in
// kcal/kg, from kJ/kg where `system` solves in them), as SolveRow takes them.
EnteredPair EngineNamedStates(const MoistAirState& initialized, const std::vector<std::string>& states,
                              std::string_view separator, text::UnitSystem system);

}  // namespace vaporin::rows
