// How the numbers of a step's messages are written: the run's unit system
// and decimal separator, carried together from the run to every message.
#pragma once

#include <string_view>

#include "text/unit_systems.h"

namespace vaporin::process {

// How the numbers of a message are written: in the run's unit system, with
// its decimal separator ("," under a decimal comma). A unit system alone
// writes them with ".".
struct MessageNumbers {
  text::UnitSystem units = text::UnitSystem::kConventional;
  std::string_view separator = ".";
  MessageNumbers() = default;
  MessageNumbers(text::UnitSystem units_, std::string_view separator_ = ".")
      : units(units_), separator(separator_) {}
};

}  // namespace vaporin::process
