// The details line under the six fields: the dew point, the vapour pressure,
// the degree of saturation, the density and X in g/kg' of the last result.
// Off at start; shown, it makes the window taller by its own height. F3 and
// the window's context menu toggle it through one checkable action.
#pragma once

#include "engine/moist_air.h"
#include "ui/number_style.h"

class QAction;
class QLabel;
class QWidget;

namespace vaporin::ui {

class DetailsLine {
 public:
  // Adds the line (hidden) and its action to `window`.
  DetailsLine(QWidget& window, const NumberStyle& numbers);

  bool Shown() const;
  // Shows or hides the line and sizes the window to match.
  void Show(bool on);
  QAction* Toggle() const { return toggle_; }
  // Writes the quantities of `result`, or a dash for each without one.
  void Update(const MoistAirState* result);

 private:
  QWidget& window_;
  const NumberStyle& numbers_;
  QLabel* line_;
  QAction* toggle_;
};

}  // namespace vaporin::ui
