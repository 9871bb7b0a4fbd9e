// CAL: the recorded pair is solved on the worker thread; the result comes
// back to the GUI thread, where the refusal, the error and the six fields are
// shown exactly as a solve on the GUI thread would show them.
#include <array>
#include <exception>

#include <QLineEdit>
#include <QPushButton>

#include "engine/arithmetic_error.h"
#include "engine/enthalpy_units.h"
#include "engine/quantity_table.h"
#include "engine/verdict.h"
#include "platform/error_display.h"
#include "platform/message_box.h"
#include "text/verdict_text.h"
#include "ui/busy_window.h"
#include "ui/calculation_runner.h"
#include "ui/field_notes.h"
#include "ui/main_window.h"

namespace vaporin::ui {

void TForm1::CALClick(QObject* /*Sender*/) { StartCalculation(nullptr); }

bool TForm1::Calculating() const { return runner_->Running(); }

void TForm1::StartCalculation(std::function<void()> then) {
  // AC cancels and OFF ends the program while it runs; Esc cancels.
  busy_->Begin({AC, OFF}, [this] { CancelCalculation(); });
  try {
    runner_->Start(State, [this, then = std::move(then)](const CalculationResult& result) {
      busy_->End();
      Guard([&] {
        if (ShowCalculation(result) && then) then();
      });
      EndSolvingAgain();
    });
  } catch (...) {
    busy_->End();
    throw;
  }
}

void TForm1::CancelCalculation() {
  runner_->Cancel();
  busy_->End();
  EndSolvingAgain();
}

void TForm1::StopCalculating() noexcept {
  busy_->End();
  runner_->Shutdown();
}

// Everything is worked out before the first field is written, so a fault
// changes no field.
bool TForm1::ShowCalculation(const CalculationResult& result) {
  State = result.record;
  const std::int32_t pairCode = State.PairCode;
  for (Refusal why : result.refusals) refusal_.Refused(why);
  if (result.error) {
    try {
      std::rethrow_exception(result.error);
    } catch (const ArithmeticError&) {
      // A fault for an entered DB no state has: said as that, not as the fault.
      if (!EntryOutsideRange(State, pairCode, State.FirstValue)) throw;
      ShowRangeBox(text::RangeText(State, text::MessageLanguage()));
      return false;
    }
  }
  // A refusal leaves DB and V at zero; real air always has a volume.
  if (State.V == 0 && State.DB == 0) return true;
  const double enthalpy = SIMode ? KilojoulesFromKcal(State, State.H) : State.H;
  const std::array<double, 6> values = {State.DB, State.RH, State.X, enthalpy, State.WB, State.V};
  std::array<QString, 6> texts;
  for (int index = 0; index < 6; ++index)
    texts[index] = Format(values[index], Quantity(index).decimals);
  const Verdict verdict =
      JudgeSolve(State, pairCode, State.FirstValue, State.SecondValue, result.outcome);
  const std::string separator = decimalSeparator_.toStdString();
  const std::vector<text::VerdictNote> marks =
      verdict.Clean() ? std::vector<text::VerdictNote>{}
                      : text::VerdictNotes(State, pairCode, verdict,
                                          {SIMode, separator, text::MessageLanguage()});
  const MoistAirState solved = State;
  notes_->ClearAll();
  for (int index = 0; index < 6; ++index) Field(index)->setText(texts[index]);
  for (int index = 0; index < 6; ++index)
    if (!Field(index)->hasFocus()) notes_->ShowFromStart(index);
  notes_->MarkResult(marks);
  haveResult_ = true;
  shown_ = ShownResult{solved, result.outcome, {}};
  for (int index = 0; index < 6; ++index) shown_->texts[index] = Field(index)->text();
  UpdateDetails();
  if (solvingAgain_) {
    emit StateSolvedAgain(solved, result.outcome);
  } else {
    emit StateCalculated(solved, result.outcome);
  }
  return true;
}

void TForm1::ShowRangeBox(const std::string& text) {
  seams_.boxes.Show(this, QString::fromStdString(text), QString::fromUtf8(platform::kApplicationTitle),
                    platform::MessageIcon::Error, platform::MessageButtons::Ok);
}

}  // namespace vaporin::ui
