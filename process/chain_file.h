// The chain file: a chain of steps as JSON, read with checks that name the
// place of every mistake, and written back (the chart saves its chain so).
// The schema is in process/README.md.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/moist_air.h"
#include "process/chain.h"
#include "process/settings_file.h"

namespace vaporin::process {

// A chain file that cannot be used: the message names the key and the step
// ("steps[2] (coil): \"bypass_factor\" must be a number").
using ChainFileError = SettingsFileError;

// A chain file is a few steps: one larger than this is no chain file.
inline constexpr std::size_t kLargestChainFile = kLargestSettingsFile;

// Reads `json` (the text of a chain file); enthalpies are converted from the
// file's "H_unit" to kcal/kg with the record's kJ per kcal.
Chain ReadChain(std::string_view json, const MoistAirState& initialized);

// The chain as a chain file, H in kcal/kg.
std::string WriteChain(const Chain& chain);

}  // namespace vaporin::process
