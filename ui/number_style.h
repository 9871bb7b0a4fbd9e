// How the window reads and shows its numbers: the decimal separator of every
// number typed or written, and the unit system (enthalpy in kJ/kg and
// pressures in kPa with SI; kcal/kg and mmHg in the conventional one; °F,
// lb/lb, Btu/lb, ft3/lb and psi with IP). The window owns one; its parts
// read it.
#pragma once

#include <optional>

#include <QString>

#include "engine/arithmetic_error.h"
#include "engine/moist_air.h"
#include "platform/number_text.h"
#include "text/number_reading.h"
#include "text/unit_systems.h"

namespace vaporin::ui {

struct NumberStyle {
  text::UnitSystem system = text::UnitSystem::kConventional;
  QString separator = QStringLiteral(".");

  bool SI() const { return system == text::UnitSystem::kSI; }
  bool IP() const { return system == text::UnitSystem::kIP; }

  QString Format(double value, int decimals) const {
    return platform::FormatFixed(value, decimals, separator);
  }
  std::optional<double> Read(const QString& text) const {
    return platform::ReadNumber(text, separator);
  }

  // The engine's `value` of quantity `q` (one of the six, H in kcal/kg) as
  // its field shows it in the unit system, with that unit's decimals.
  QString Shown(const MoistAirState& s, int q, double value) const {
    return Format(text::ShownValue(s, system, q, value), text::UnitIn(system, q).decimals);
  }
  // A field's text of quantity `q` in the unit system, read into the
  // engine's unit from the digits typed (in extended precision); none when
  // it is no number or its value leaves the double range.
  std::optional<double> ReadEngine(const MoistAirState& s, int q, const QString& text,
                                   text::UnitSystem in) const {
    return text::EngineValueOfEntry(s, in, q, text.toStdString(), separator.toStdString());
  }
  std::optional<double> ReadEngine(const MoistAirState& s, int q, const QString& text) const {
    return ReadEngine(s, q, text, system);
  }
};

// The unit system of the window's unit-system item: 0 conventional, 1 SI,
// 2 IP.
inline text::UnitSystem SystemOfItem(int item) {
  return item == 1   ? text::UnitSystem::kSI
         : item == 2 ? text::UnitSystem::kIP
                     : text::UnitSystem::kConventional;
}

}  // namespace vaporin::ui
