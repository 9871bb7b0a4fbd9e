// The keyboard focus order, shared by Tab and the arrow keys.
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/fields_and_keys.h"
#include "ui/main_window.h"
#include "ui/pressure_panel.h"
#include "ui/settings_panel.h"

namespace vaporin::ui {

namespace {

bool CanTakeFocus(const QWidget* widget, const QWidget* window) {
  return widget != nullptr && widget->isVisibleTo(window) && widget->isEnabled() &&
         widget->focusPolicy() != Qt::NoFocus;
}

}  // namespace

void TForm1::MoveFocus(bool forward, bool ontoButtons) {
  // The unit group's stop is its selected item. SI and DisTop are skipped
  // while the input panel covers them.
  const bool settingsReachable = !settings_->InputPanelShown();
  // clang-format off
  const std::vector<QWidget*> order = {
      DB, RH, X, H, WB, V,
      settingsReachable ? SI->SelectedButton() : nullptr,
      CAL, AC, CB, OFF, Button1,
      settingsReachable ? DisTop : nullptr,
      settingsReachable ? static_cast<QWidget*>(pressure_->ValueField()) : nullptr,
      settingsReachable ? static_cast<QWidget*>(pressure_->UnitList()) : nullptr};
  // clang-format on
  const int count = static_cast<int>(order.size());

  // The window's own focus control, which it keeps while another window (a
  // message box just closed) is still the active one.
  QWidget* focused = focusWidget();
  int at = -1;
  for (int i = 0; i < count; ++i) {
    if (order[i] != nullptr && order[i] == focused) at = i;
  }
  if (at < 0 && focused != nullptr && SI->isAncestorOf(focused))
    at = 6;  // an unselected item of the group, focused by a click
  if (at < 0) at = forward ? count - 1 : 0;

  for (int step = 1; step <= count; ++step) {
    const int i = ((at + (forward ? step : -step)) % count + count) % count;
    if (i == at && focused == order[i]) return;
    if (CanTakeFocus(order[i], this)) {
      if (!ontoButtons && fields_->Index(order[i]) < 0) return;
      order[i]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return;
    }
  }
}

bool TForm1::focusNextPrevChild(bool next) {
  Guard([&] { MoveFocus(next); });
  return true;
}

}  // namespace vaporin::ui
