// How the window reads and shows its numbers: the decimal separator of every
// number typed or written, and the unit system (enthalpy in kJ/kg and
// pressures in kPa with SI; kcal/kg and mmHg otherwise). The window owns one;
// its parts read it.
#pragma once

#include <optional>

#include <QString>

#include "platform/number_text.h"

namespace vaporin::ui {

struct NumberStyle {
  bool siUnits = false;
  QString separator = QStringLiteral(".");

  QString Format(double value, int decimals) const {
    return platform::FormatFixed(value, decimals, separator);
  }
  std::optional<double> Read(const QString& text) const {
    return platform::ReadNumber(text, separator);
  }
};

}  // namespace vaporin::ui
