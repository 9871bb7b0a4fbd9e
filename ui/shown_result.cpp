// The result on show after a change of pressure or unit system: the entered
// pair is solved again, so the fields, the details line and every view that
// follows the window show the state at the pressure in force; where that is
// not possible the results go and the entered pair stays.
#include <utility>

#include <QLineEdit>

#include "engine/enthalpy_units.h"
#include "engine/quantity_table.h"
#include "ui/calculation_runner.h"
#include "ui/field_notes.h"
#include "ui/main_window.h"

namespace vaporin::ui {

bool TForm1::ResultOnShow() const {
  if (!shown_) return false;
  for (int index = 0; index < 6; ++index)
    if (Field(index)->text() != shown_->texts[index]) return false;
  return true;
}

// Same record, same pressure: the six results are written again from it,
// H in the unit now in force (not converted from its rounded text).
void TForm1::ShowResultAgain() {
  CalculationResult again;
  again.solved = shown_->solved;
  solvingAgain_ = shown_->solved.record;
  shown_.reset();
  try {
    ShowCalculation(again);
  } catch (...) {
    EndSolvingAgain();
    throw;
  }
  EndSolvingAgain();
}

// The record is initialized at the new pressure already; the entered pair
// goes to the worker as CAL sends it.
void TForm1::SolveResultAgain(const MoistAirState& entry) {
  shown_.reset();
  State.PairCode = entry.PairCode;
  State.FirstValue = entry.FirstValue;
  State.SecondValue = entry.SecondValue;
  solvingAgain_ = entry;
  try {
    StartCalculation(nullptr);
  } catch (...) {
    EndSolvingAgain();
    throw;
  }
}

void TForm1::EndSolvingAgain() {
  const std::optional<MoistAirState> entry = std::exchange(solvingAgain_, std::nullopt);
  if (entry && !shown_) ClearResultsKeepingEntry(*entry);
}

void TForm1::ClearResultsKeepingEntry(const MoistAirState& entry) {
  notes_->ClearAll();
  shown_.reset();
  haveResult_ = false;
  std::array<QString, 6> texts;
  const int first = entry.PairCode / 10;
  const int second = entry.PairCode % 10;
  const auto shownValue = [&](int index, double value) {
    return index == kH && SIMode ? KilojoulesFromKcal(entry, value) : value;
  };
  if (first >= 0 && first < second && second < 6) {
    texts[first] = Format(shownValue(first, entry.FirstValue), Quantity(first).decimals);
    texts[second] = Format(shownValue(second, entry.SecondValue), Quantity(second).decimals);
  }
  for (int index = 0; index < 6; ++index) {
    Field(index)->setText(texts[index]);
    if (!Field(index)->hasFocus()) notes_->ShowFromStart(index);
  }
  UpdateDetails();
  emit ShownStateCleared();
}

}  // namespace vaporin::ui
